#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "engine/Notation.h"
#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/MatchEngine.h"
#include "game/SavedGame.h"
#include "game/StartingPositions.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

// Red's chariot and king against black's king: a position of no mode's.
constexpr const char* kRookEnding = "3k5/9/9/9/9/9/9/9/4R4/5K3 w";

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::testing::useBuiltResources();
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        rt::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        rt::setLogSink({});
        rt::settings().close();
    }

    static SavedGame gameOf(int32_t mode, const std::vector<uint16_t>& moves) {
        SavedGame game;
        game.mode = mode;
        game.fen = startingFen(mode, 0, 0);
        game.moves = moves;
        return game;
    }
    static SavedGame basicLadderGame(int32_t position) {
        SavedGame game;
        game.mode = kModeEndGameBasic;
        game.ladderIndex = position;
        game.fen = startingFen(kModeEndGameBasic, position, 0);
        game.moves = {iccsToMove("b6b7")};
        return game;
    }

    // The rooks' shuffle until the judge calls the repetition: the last
    // move decides the game.
    static std::vector<uint16_t> repeatedUntilDecided() {
        const std::string fen = startingFen(kModePrimary, 0, 0);
        const char* cycle[] = {"a0a1", "a9a8", "a1a0", "a8a9"};
        std::vector<uint16_t> moves;
        for (int ply = 0; ply < 40; ++ply) {
            const uint16_t move = iccsToMove(cycle[ply % 4]);
            const Verdict verdict = judgeMove(fen, moves, move);
            moves.push_back(move);
            if (verdict == Verdict::RepetitionDraw) break;
        }
        return moves;
    }

    static SavedGame withSide(SavedGame game, PlayerSide side, bool practice = false) {
        game.side = side;
        game.practice = practice;
        return game;
    }
    static SavedGame ofPosition(const char* fen, const char* move) {
        SavedGame game;
        game.fen = fen;
        game.moves = {iccsToMove(move)};
        return game;
    }

    std::vector<std::string> lines;
    rt::testing::ScratchFolder scratch_;
};

struct LoadCase {
    const char* name;
    SavedGame game;
    int score;
    const char* why;  // the log line's reason, or null when it loads
    int basicLadder = 0;
};

TEST_F(SavedGameTest, OnlyAGameThatCanGoOnIsOffered) {
    const std::vector<uint16_t> opening = {iccsToMove("h2e2"), iccsToMove("h9g7")};
    const LoadCase cases[] = {
        {"an opening", gameOf(kModePrimary, opening), 1000, nullptr},
        {"a medium game with the score for it", gameOf(kModeMedium, opening), 2000, nullptr},
        {"a medium game without", gameOf(kModeMedium, opening), 1999, "its mode is locked"},
        {"a senior ladder game before the basic one is done", gameOf(kModeEndGameSenior, {}), 1000,
         "its mode is locked"},
        {"an illegal move", gameOf(kModePrimary, {iccsToMove("h2h9"), iccsToMove("a9a5")}), 1000,
         "move 2 cannot be played"},
        {"a game decided by repetition", gameOf(kModePrimary, repeatedUntilDecided()), 1000,
         "the game is over"},
        {"a replay of a solved basic position", basicLadderGame(1), 1000, nullptr, 3},
        {"a basic position not reached", basicLadderGame(1), 1000,
         "its start is not the position of its mode", 0},
        {"a start other than its position's",
         [] {
             SavedGame game = basicLadderGame(1);
             game.ladderIndex = 0;
             return game;
         }(),
         1000, "its start is not the position of its mode", 3},
        {"black in a full game", withSide(gameOf(kModePrimary, opening), PlayerSide::Black), 1000,
         nullptr},
        {"black in a ladder", withSide(basicLadderGame(0), PlayerSide::Black), 1000,
         "its side is not one its mode is played by"},
        {"two players", withSide(gameOf(kModeTwoPlayers, opening), PlayerSide::Both), 1000,
         nullptr},
        {"one side in two players", withSide(gameOf(kModeTwoPlayers, opening), PlayerSide::Red),
         1000, "its side is not one its mode is played by"},
        {"a practice game of the player's own position",
         withSide(ofPosition(kRookEnding, "e1e2"), PlayerSide::Black, true), 1000, nullptr},
        {"the same position unmarked", withSide(ofPosition(kRookEnding, "e1e2"), PlayerSide::Red),
         1000, "its start is not the position of its mode"},
        {"a practice game of a position no game reaches",
         withSide(ofPosition("4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e1"), PlayerSide::Red, true), 1000,
         "its start is not a position of a game"},
        {"a practice endgame", withSide(basicLadderGame(0), PlayerSide::Red, true), 1000,
         "an endgame is played from its own position"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& profile = GameManager::shared();
        profile.addScore(c.score - profile.getScore());
        rt::settings().setInt(kEndGameBasic, c.basicLadder);
        SavedGame game = c.game;
        if (game.moves.empty()) game.moves = {iccsToMove("a0a1")};
        storeSavedGame(game);
        lines.clear();
        const bool loaded = loadSavedGame().has_value();
        EXPECT_EQ(loaded, c.why == nullptr);
        if (c.why) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], std::string("saved game dropped: ") + c.why);
            EXPECT_FALSE(hasSavedGame()) << "dropped from the store";
        }
        EXPECT_EQ(profile.getScore(), c.score) << "the rest of the profile untouched";
    }
}

struct TextCase {
    const char* name;
    const char* text;
    PlayerSide side;  // as read
    bool practice;
    const char* why;  // null when it reads
};

// The side and the practice mark come after the moves, so that a text of
// the first form, written before either existed, still reads as red's.
TEST_F(SavedGameTest, TheTextKeepsTheSideAndReadsOlderTextsAsRed) {
    const TextCase cases[] = {
        {"older text",
         "1;0;0;12;"
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w;h2e2",
         PlayerSide::Red, false, nullptr},
        {"black", "1;2;0;12;3k5/9/9/9/9/9/9/9/4R4/5K3 w;e1e2;1;1", PlayerSide::Black, true,
         nullptr},
        {"two players", "1;10;0;0;3k5/9/9/9/9/9/9/9/4R4/5K3 w;e1e2;2;0", PlayerSide::Both, false,
         nullptr},
        {"a side out of range", "1;2;0;12;3k5/9/9/9/9/9/9/9/4R4/5K3 w;e1e2;3;0", PlayerSide::Red,
         false, "unreadable side or practice mark"},
        {"a practice mark not 0 or 1", "1;2;0;12;3k5/9/9/9/9/9/9/9/4R4/5K3 w;e1e2;1;yes",
         PlayerSide::Red, false, "unreadable side or practice mark"},
        {"the side without the mark", "1;2;0;12;3k5/9/9/9/9/9/9/9/4R4/5K3 w;e1e2;1",
         PlayerSide::Red, false, "not a saved game of this version"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const std::optional<SavedGame> game = readSavedGame(c.text, why);
        ASSERT_EQ(game.has_value(), c.why == nullptr) << why;
        if (!game) {
            EXPECT_EQ(why, c.why);
            continue;
        }
        EXPECT_EQ(game->side, c.side);
        EXPECT_EQ(game->practice, c.practice);
        const std::optional<SavedGame> again = readSavedGame(savedGameText(*game), why);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->side, game->side);
        EXPECT_EQ(again->practice, game->practice);
        EXPECT_EQ(again->moves, game->moves);
        EXPECT_EQ(again->fen, game->fen);
    }
}

}  // namespace
