// A game killed in the middle comes back at the next start: the main menu
// offers it, and resuming shows the same position, moves and counters. A
// saved game that does not replay is dropped without touching the profile.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ProfileDump.h"

namespace {

// The raw JSON text of a top-level value of a dump line: a string's
// contents or an array with its brackets.
std::string valueOf(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return "(missing)";
    const size_t start = at + key.size();
    if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    if (line[start] == '[') return line.substr(start, line.find(']', start) - start + 1);
    return line.substr(start, line.find_first_of(",}", start) - start);
}

TEST(Resume, AGameKilledAfterTheSeventhPlyComesBackTheSame) {
    const auto folder = scratchFolder("resume-after-kill");
    const GameRun killed = runGame({.profile = folder / "profile",
                                    .script = faultScript("resume_play.txt"),
                                    .killAfterDumps = 1});
    ASSERT_EQ(killed.signal, SIGKILL) << killed.errors;
    ASSERT_EQ(killed.dumps().size(), 1u);
    const std::string before = killed.dumps().front();
    ASSERT_EQ(valueOf(before, "moves").find("\"g3g4\"]"), valueOf(before, "moves").size() - 7)
        << before;

    const GameRun restarted =
        runGame({.profile = folder / "profile", .script = faultScript("resume_offer.txt")});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    ASSERT_EQ(restarted.dumps().size(), 2u) << restarted.errors;
    const std::string menu = restarted.dumps()[0];
    EXPECT_EQ(valueOf(menu, "scene"), "MainGS");
    EXPECT_EQ(valueOf(menu, "resumable"), "true");
    EXPECT_NE(menu.find("\"cb_resume\":true"), std::string::npos) << menu;

    const std::string resumed = restarted.dumps()[1];
    EXPECT_EQ(valueOf(resumed, "scene"), "GameGS");
    for (const char* name : {"mode", "fen", "moves", "record", "human"})
        EXPECT_EQ(valueOf(resumed, name), valueOf(before, name)) << name;
    EXPECT_EQ(profileOf(resumed), profileOf(before));
    // The title and the counters of the heads-up display read the same.
    EXPECT_EQ(valueOf(resumed, "labels").substr(0, 8), valueOf(before, "labels").substr(0, 8));
}

TEST(Resume, ALeftGameIsStillOffered) {
    const auto folder = scratchFolder("resume-left");
    const GameRun killed = runGame({.profile = folder / "profile",
                                    .script = faultScript("resume_play.txt"),
                                    .killAfterDumps = 1});
    ASSERT_EQ(killed.signal, SIGKILL);
    const GameRun left =
        runGame({.profile = folder / "profile", .script = faultScript("resume_leave.txt")});
    ASSERT_EQ(left.exitCode, 0) << left.errors;
    ASSERT_EQ(left.dumps().size(), 2u);
    EXPECT_EQ(valueOf(left.dumps()[0], "resumable"), "true");
    EXPECT_EQ(valueOf(left.dumps()[1], "resumable"), "true");
}

TEST(Resume, ASavedGameThatDoesNotReplayIsDroppedAlone) {
    const auto folder = scratchFolder("resume-damaged");
    for (const char* text :
         {"1;0;0;12;rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w;h2e2 a0a5",
          "1;42;0;12;rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w;h2e2",
          "garbage;;;", "1;0;0;12;9/9 w;h2e2"}) {
        const auto script = folder / "damaged.txt";
        {
            std::ofstream out(script);
            out << "setting str_golds 777\nsetting saved_game " << text << "\nwait 2.5\ndump\n";
        }
        const GameRun run = runGame({.profile = folder / "profile", .script = script});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps().size(), 1u) << text;
        EXPECT_EQ(valueOf(run.dumps()[0], "resumable"), "false") << text;
        EXPECT_EQ(run.dumps()[0].find("\"cb_resume\""), std::string::npos) << text;  // hidden
        EXPECT_EQ(profileOf(run.dumps()[0]).at("gold"), "777") << text;
        std::string output = run.errors;
        for (const std::string& line : run.lines) output += line + "\n";
        const size_t first = output.find("saved game dropped");
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(output.find("saved game dropped", first + 1), std::string::npos) << text;
    }
}

}  // namespace
