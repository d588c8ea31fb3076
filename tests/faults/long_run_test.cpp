// Many games back to back in one process, the engine against the hints,
// with takebacks, restarts and revives mixed in: no crash, no game past the
// 256-ply limit, and memory that stays within a bound.
//
// The suite plays a few short games. XQ_LONG_RUN_GAMES=N plays first one
// long game, toward the ply limit unless a side wins first, with takebacks
// on the way, then N short games (see docs/reliability.md).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Taps rather than presses: the search runs against the clock, so where a
// game ends differs from run to run, and a tap on a button a result layer
// covers is simply lost instead of failing the script.
// The wait is on the virtual clock and the search on the wall clock, so a
// tap now and then comes while the engine still thinks and is ignored.
constexpr const char* kHint = "tap 528 64\nwait 6\n";
constexpr const char* kTakeback = "tap 389 64\nwait 2\n";
// Whatever is on top: the option layer's restart, then yes to abandoning
// the game or a revive on the revive layer (both at one point), the result
// layer's restart (taps are in design points, from the bottom left, so each
// follows its layout).
constexpr const char* kNextGame =
    "tap 112 64\nwait 1\ntap 214 656\nwait 1.5\ntap 230 392\nwait 1.5\ntap 230 284\nwait 1.5\n";

const char* longRunGames() {
    return std::getenv("XQ_LONG_RUN_GAMES");
}

std::string longRunScript(bool longGame, int games) {
    std::string script =
        "setting str_hint 1000000\nsetting str_takeback 1000000\nsetting str_relife 1000000\n"
        // Every game abandoned for the next costs score.
        "setting str_scores 1000000\n"
        "wait 2.5\npress cb_full\nwait 1\npress cb_primary\nwait 2\ndump\n";
    for (int hint = 1; longGame && hint <= 600; ++hint) {
        script += kHint;
        if (hint % 25 == 0) script += std::string(kTakeback) + kTakeback + kTakeback;
        if (hint % 5 == 0) script += "dump\n";
    }
    if (longGame) script += kNextGame;
    for (int game = 0; game < games; ++game) {
        for (int hint = 1; hint <= 10; ++hint) {
            script += kHint;
            if (hint % 4 == 0) script += kTakeback;
        }
        script += std::string("dump\n") + kNextGame + "dump\n";
    }
    return script;
}

struct Ply {
    int moves = 0;
    bool over = false;
    bool reviveOffered = false;
};

Ply plyOf(const std::string& dump) {
    rapidjson::Document document;
    document.Parse(dump.c_str());
    if (document.HasParseError() || !document.HasMember("moves")) return {};
    Ply ply{static_cast<int>(document["moves"].Size()), document["over"].GetBool()};
    for (const auto& layer : document["layers"].GetArray())
        ply.reviveOffered |= std::string(layer.GetString()) == "RelifeLayer";
    return ply;
}

TEST(LongRun, PlaysGamesBackToBackWithinAMemoryBound) {
    const fs::path folder = scratchFolder("long-run");
    const fs::path script = folder / "long_games.txt";
    const bool longGame = longRunGames() != nullptr;
    const int games = longGame ? std::max(0, std::atoi(longRunGames())) : 3;
    std::ofstream(script) << longRunScript(longGame, games);

    const GameRun run = runGame({.profile = folder / "profile", .script = script});

    ASSERT_EQ(run.signal, 0) << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int gamesStarted = 1, longest = 0, previous = 0, ended = 0, revivesOffered = 0;
    for (const std::string& dump : run.dumps()) {
        const Ply ply = plyOf(dump);
        EXPECT_LE(ply.moves, 256);
        if (ply.moves == 256) {
            EXPECT_TRUE(ply.over) << "the game goes on at 256 plies";
        }
        if (ply.moves < previous) ++gamesStarted;
        ended += ply.over;
        revivesOffered += ply.reviveOffered;
        previous = ply.moves;
        longest = std::max(longest, ply.moves);
    }
    // A game lost on the way is revived rather than restarted, so fewer
    // games than planned may start; more than one always does.
    EXPECT_GE(gamesStarted, 2);
    RecordProperty("games", gamesStarted);
    RecordProperty("longest", longest);
    RecordProperty("dumps_over", ended);
    RecordProperty("dumps_revive_offered", revivesOffered);
    RecordProperty("first_rss_kb", static_cast<int>(run.firstRssKb));
    RecordProperty("last_rss_kb", static_cast<int>(run.lastRssKb));
    RecordProperty("peak_rss_kb", static_cast<int>(run.peakRssKb));
    // Measured: about 150 MB at the first dump and 18 to 26 MB more at the
    // peak, for 3 games as for 20; 40 MB leaves room for another machine.
#ifndef XQ_SANITIZED
    EXPECT_LE(run.peakRssKb, run.firstRssKb + 40 * 1024)
        << "memory grew from " << run.firstRssKb << " kB";
#endif
}

}  // namespace
