// A gift code whose answer the game never sees: the server booked it, and
// the game is killed, exits or has its dialog closed before the answer
// comes; or the login is never answered, so the code must not be sent at
// all. In each case the next start asks again and the code is granted
// exactly once, with the player's id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "GiftServerProcess.h"
#include "HoldingProxy.h"
#include "ProfileDump.h"

namespace {

namespace fs = std::filesystem;

std::string scriptText(const std::string& name) {
    std::ifstream in(faultScript(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LostAnswer {
    const char* name;
    const char* heldPath;  // the requests whose answers never come
    bool passHeld;         // whether the server still gets them
    const char* tail;      // script lines after the code was sent
    bool killed;           // SIGKILL after the last dump, before the script ends
};

void PrintTo(const LostAnswer& lost, std::ostream* out) {
    *out << lost.name;
}

class GiftAnswerLost : public testing::TestWithParam<LostAnswer> {};

TEST_P(GiftAnswerLost, TheNextStartGrantsTheCodeOnce) {
    const LostAnswer& lost = GetParam();
    const GiftServerProcess server;
    ASSERT_FALSE(server.url().empty());
    ASSERT_EQ(server.addCode("LATE-GIFT", 2, 3, 100), 0);
    const fs::path folder = scratchFolder(std::string("gift-lost-") + lost.name);
    const fs::path profile = folder / "profile";
    const fs::path first = folder / "first.txt";
    std::string script = scriptText("gift_code.txt");
    script.replace(script.find("type GIFTCODE"), 13, "type LATE-GIFT");
    std::ofstream(first) << script << lost.tail;
    {
        const HoldingProxy proxy(server.url(), lost.heldPath, lost.passHeld);
        const GameRun run = runGame({.profile = profile,
                                     .script = first,
                                     .killAfterDumps = lost.killed ? 2 : std::optional<int>(),
                                     .environment = {"XQ_GAME_SERVER_URL=" + proxy.url()}});
        ASSERT_EQ(run.killed, lost.killed) << run.errors;
        ASSERT_FALSE(run.dumps().empty()) << run.errors;
        EXPECT_EQ(profileOf(run.dumps().back())["gold"], "4321") << "no answer, no grant yet";
        EXPECT_EQ(proxy.passedOn("verifyCode"), lost.passHeld ? 1 : 0)
            << "booked by the server only when its login was answered";
    }
    const fs::path later = folder / "later.txt";
    std::ofstream(later) << "wait 20\ndump\n";
    for (int start = 0; start < 2; ++start) {
        const GameRun run = runGame({.profile = profile,
                                     .script = later,
                                     .environment = {"XQ_GAME_SERVER_URL=" + server.url()}});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps().size(), 1u);
        ProfileValues values = profileOf(run.dumps().front());
        EXPECT_EQ(values["gold"], "4421") << "start " << start << "\n" << run.errors;
        EXPECT_EQ(values["hint"], "12") << "start " << start;
        EXPECT_EQ(values["takeback"], "13") << "start " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GiftAnswerLost,
    testing::Values(LostAnswer{"killed_while_the_answer_is_late", "verifyCode", true, "", true},
                    LostAnswer{"exit_after_the_dialog_closed", "verifyCode", true,
                               "press cb_close\nwait 1\ndump\n", false},
                    LostAnswer{"login_never_answered", "user/login", false, "", false}),
    [](const testing::TestParamInfo<LostAnswer>& info) { return std::string(info.param.name); });

}  // namespace
