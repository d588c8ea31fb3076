// The game killed at every commit of its settings store (the N-th
// fdatasync, injected with strace) while it buys, is granted, charges hints,
// takebacks and revives and books a game's end: at the next start the
// profile and the saved game together are a state the game showed, never a
// change half made, and no purchase is paid twice.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>

#include "GameProcess.h"
#include "GiftServerProcess.h"
#include "ProfileDump.h"
#include "Tracing.h"

namespace {

namespace fs = std::filesystem;

// Runs at once: each run is a few seconds of mostly waiting on a script.
constexpr std::size_t kParallelRuns = 4;

// The profile's values and the saved game's moves: what a restart finds.
std::string stateText(const ProfileValues& values, const std::string& savedMoves) {
    std::ostringstream text;
    for (const auto& [name, value] : values) text << name << '=' << value << ' ';
    text << "saved=[" << savedMoves << "]";
    return text.str();
}

std::string stateOf(const std::string& dump) {
    return stateText(profileOf(dump), savedMovesOf(dump));
}

struct Reference {
    std::set<std::string> states;  // every profile a dump showed, and the fresh one
    int commits = 0;
};

// The launch of run N (0: the reference run): the script may differ from
// run to run, a one-use gift code for instance.
using LaunchOfRun = std::function<GameLaunch(int run)>;

Reference referenceOf(const fs::path& folder, const LaunchOfRun& launchOf) {
    Reference reference;
    const fs::path trace = folder / "trace.txt";
    GameLaunch launch = launchOf(0);
    launch.profile = folder / "profile";
    launch.wrapper = {"strace", "-f", "-qq", "-e", "trace=fdatasync", "-o", trace.string()};
    launch.environment.push_back(withoutLeakCheck());
    const GameRun run = runGame(launch);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const std::string& dump : run.dumps()) reference.states.insert(stateOf(dump));
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find("fdatasync(") != std::string::npos) ++reference.commits;
    const GameRun fresh =
        runGame({.profile = folder / "fresh", .script = faultScript("dump_only.txt")});
    for (const std::string& dump : fresh.dumps()) reference.states.insert(stateOf(dump));
    return reference;
}

struct KillOutcome {
    int commit = 0;
    bool killed = false;
    std::string profile;
    std::string errors;
};

KillOutcome killAtCommit(const fs::path& folder, const LaunchOfRun& launchOf, int commit) {
    KillOutcome outcome;
    outcome.commit = commit;
    GameLaunch launch = launchOf(commit);
    launch.profile = folder / ("kill-" + std::to_string(commit));
    launch.wrapper = {"strace",
                      "-f",
                      "-qq",
                      "-e",
                      "trace=fdatasync",
                      "-e",
                      "inject=fdatasync:signal=KILL:when=" + std::to_string(commit),
                      "-o",
                      "/dev/null"};
    launch.environment.push_back(withoutLeakCheck());
    const GameRun killed = runGame(launch);
    outcome.killed = killed.signal == SIGKILL;
    // The restart reports what the store still owes (a restored purchase)
    // and is credited before this dump or not at all.
    const GameRun restarted =
        runGame({.profile = launch.profile, .script = faultScript("dump_only.txt")});
    outcome.errors = killed.errors + restarted.errors;
    if (restarted.dumps().size() == 1)
        outcome.profile =
            stateText(profileOf(restarted.dumps().front()), savedMovesIn(launch.profile));
    return outcome;
}

void expectWholeAfterEveryCommit(const fs::path& folder, const LaunchOfRun& launchOf) {
    const Reference reference = referenceOf(folder, launchOf);
    ASSERT_GT(reference.commits, 0);
    // The fresh profile, the one the script starts from and its changes.
    ASSERT_GE(reference.states.size(), 3u);
    testing::Test::RecordProperty("commits", reference.commits);
    for (int first = 1; first <= reference.commits; first += kParallelRuns) {
        std::vector<std::future<KillOutcome>> runs;
        for (int commit = first;
             commit < first + static_cast<int>(kParallelRuns) && commit <= reference.commits;
             ++commit)
            runs.push_back(std::async(std::launch::async, killAtCommit, folder, launchOf, commit));
        for (auto& run : runs) {
            const KillOutcome outcome = run.get();
            EXPECT_TRUE(outcome.killed) << "commit " << outcome.commit << ": " << outcome.errors;
            EXPECT_TRUE(reference.states.count(outcome.profile))
                << "killed at commit " << outcome.commit << " of " << reference.commits
                << ", the profile at the next start is " << outcome.profile
                << ", which the game never showed";
        }
    }
}

LaunchOfRun sameScript(const std::string& name) {
    return [name](int) { return GameLaunch{.profile = {}, .script = faultScript(name)}; };
}

class KillAtEveryCommit : public testing::Test {
protected:
    void SetUp() override {
        if (!straceWorks()) GTEST_SKIP() << "strace cannot trace here";
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        folder_ = scratchFolder(std::string("commit-points-") + test.name());
    }

    fs::path folder_;
};

TEST_F(KillAtEveryCommit, PurchasesAreWholeAndPaidOnce) {
    expectWholeAfterEveryCommit(folder_, sameScript("play_and_buy.txt"));
}

TEST_F(KillAtEveryCommit, AGamesEndIsBookedWhole) {
    expectWholeAfterEveryCommit(folder_, sameScript("win_endgame.txt"));
}

TEST_F(KillAtEveryCommit, HintsAndTakebacksAreChargedWithTheirMoves) {
    expectWholeAfterEveryCommit(folder_, sameScript("hint_takeback.txt"));
}

TEST_F(KillAtEveryCommit, ALossAndItsReviveAreWholeWithTheSavedGame) {
    expectWholeAfterEveryCommit(folder_, sameScript("loss_revive.txt"));
}

// A code granting hints, takebacks and gold: one code a run, since each is
// good once.
TEST_F(KillAtEveryCommit, AGiftIsGrantedWhole) {
    const GiftServerProcess server;
    ASSERT_FALSE(server.url().empty());
    for (int run = 0; run <= 60; ++run)
        ASSERT_EQ(server.addCode("GIFT" + std::to_string(run), 2, 3, 100), 0);
    std::ifstream in(faultScript("gift_code.txt"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    const auto launchOf = [&](int run) {
        const fs::path file = folder_ / ("gift-" + std::to_string(run) + ".txt");
        std::string own = script;
        own.replace(own.find("type GIFTCODE"), 13, "type GIFT" + std::to_string(run));
        std::ofstream(file) << own;
        return GameLaunch{
            .profile = {}, .script = file, .environment = {"XQ_GAME_SERVER_URL=" + server.url()}};
    };
    expectWholeAfterEveryCommit(folder_, launchOf);
}

}  // namespace
