// The game killed with SIGKILL in the middle of play and purchases: at the
// next start every value it had saved is there and the store opens cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "DamagedCopies.h"
#include "GameProcess.h"
#include "ProfileDump.h"

namespace {

namespace fs = std::filesystem;

// The whole script once, unkilled: the states the profile passes through
// and how long it takes on this machine.
const GameRun& referenceRun() {
    static const GameRun run = [] {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const fs::path folder =
            scratchFolder(std::string("reference-") + test.test_suite_name() + "-" + test.name());
        GameRun whole =
            runGame({.profile = folder / "profile", .script = faultScript("play_and_buy.txt")});
        EXPECT_EQ(whole.exitCode, 0) << whole.errors;
        return whole;
    }();
    return run;
}

const std::vector<std::string>& referenceDumps() {
    static const std::vector<std::string> dumps = referenceRun().dumps();
    return dumps;
}

// The script dumps after every step, so between the last dump before the
// kill and the next one each value is written at most once: a value the
// kill may have caught is either the old or the new one, nothing else.
void expectSavedValues(const std::vector<std::string>& seen, const ProfileValues& restarted) {
    const std::vector<std::string>& reference = referenceDumps();
    ASSERT_LE(seen.size(), reference.size());
    const ProfileValues before = profileOf(seen.back());
    const ProfileValues after = profileOf(reference[std::min(seen.size(), reference.size() - 1)]);
    ASSERT_FALSE(before.empty());
    for (const auto& [name, value] : before) {
        const std::string& now = restarted.count(name) ? restarted.at(name) : "(missing)";
        EXPECT_TRUE(now == value || now == after.at(name))
            << name << " is " << now << " after the kill; it was " << value
            << " at the last dump before it and " << after.at(name) << " at the next";
    }
}

void killAndRestart(const GameLaunch& launch) {
    const GameRun killed = runGame(launch);
    ASSERT_EQ(killed.signal, SIGKILL) << "the run ended before the kill: " << killed.errors;
    const GameRun restarted =
        runGame({.profile = launch.profile, .script = faultScript("dump_only.txt")});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    EXPECT_TRUE(rt::testing::damagedCopiesIn(launch.profile).empty()) << restarted.errors;
    ASSERT_EQ(restarted.dumps().size(), 1u);
    if (!killed.dumps().empty())
        expectSavedValues(killed.dumps(), profileOf(restarted.dumps().front()));
}

class KillAfterDumps : public testing::TestWithParam<int> {};

TEST_P(KillAfterDumps, KeepsEveryValueSavedBeforeTheKill) {
    const int dumps = GetParam();
    ASSERT_LT(dumps, static_cast<int>(referenceDumps().size()));
    const fs::path folder = scratchFolder("kill-after-" + std::to_string(dumps));
    killAndRestart({.profile = folder / "profile",
                    .script = faultScript("play_and_buy.txt"),
                    .killAfterDumps = dumps});
}

// 1 is the game's first screen; the gold packs are bought after dumps 6 and
// 7, the items with gold after 9 and 11.
INSTANTIATE_TEST_SUITE_P(Faults, KillAfterDumps, testing::Values(1, 3, 9, 10, 12));

// A kill after a gold pack was credited but before the store heard that it
// was used up brings the purchase back as restored at the next start; the
// credit was saved with a record of the purchase, so it is not paid twice.
// The window is a few milliseconds; kills after the purchase's dumps land
// in it now and then, mostly on a busy machine.
class KillDuringGoldPurchase : public KillAfterDumps {};

TEST_P(KillDuringGoldPurchase, CreditsThePackOnce) {
    const fs::path folder = scratchFolder("kill-purchase-" + std::to_string(GetParam()));
    killAndRestart({.profile = folder / "profile",
                    .script = faultScript("play_and_buy.txt"),
                    .killAfterDumps = GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Faults, KillDuringGoldPurchase, testing::Values(6, 7, 8));

class KillAfterDelay : public testing::TestWithParam<unsigned> {};

TEST_P(KillAfterDelay, KeepsEveryValueSavedBeforeTheKill) {
    // A point anywhere in the run, whatever the speed of the machine.
    std::mt19937 random(GetParam());
    const double share = std::uniform_real_distribution<double>(0.05, 1.0)(random);
    const auto delay =
        std::chrono::milliseconds(static_cast<long>(share * referenceRun().elapsed.count()));
    const fs::path folder = scratchFolder("kill-delay-" + std::to_string(GetParam()));
    // An idle tail after the purchases, so that a busy machine's slower
    // start cannot let the script end before the kill.
    const fs::path script = folder / "play_and_idle.txt";
    fs::copy_file(faultScript("play_and_buy.txt"), script);
    std::ofstream(script, std::ios::app) << "wait 600\n";
    killAndRestart({.profile = folder / "profile", .script = script, .killAfter = delay});
}

INSTANTIATE_TEST_SUITE_P(Faults, KillAfterDelay, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
