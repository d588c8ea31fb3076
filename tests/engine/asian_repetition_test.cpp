#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AsianRepetition.h"
#include "engine/Engine.h"
#include "engine/GameOutcome.h"
#include "engine/Interface.h"
#include "engine/tool/Commands.h"
#include "engine/tool/GameText.h"
#include "test_support.h"

using namespace engine_test;

namespace {

std::string times(const std::string& cycle, int n) {
    std::string moves;
    for (int i = 0; i < n; ++i) moves += (moves.empty() ? "" : " ") + cycle;
    return moves;
}

std::string withoutLastMove(const std::string& moves) {
    return moves.substr(0, moves.rfind(' '));
}

std::string result(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = resultCommand(args, out, err);
    return status == 0 ? out.str() : "exit " + std::to_string(status) + ": " + err.str();
}

// Checking chariot: red checks on the e and f files, the black king is forced
// to and fro.
constexpr const char* kCheckFen = "5k3/9/9/9/9/9/9/9/4R4/3K5 w";
const std::string kCheckCycle = "e1f1 f9e9 f1e1 e9f9";
// Chasing chariot: the black cannon flees between h7 and g7, the red chariot
// follows on rank 2.
constexpr const char* kChaseFen = "5k3/9/7c1/9/9/9/9/7R1/9/3K5 b";
const std::string kChaseCycle = "h7g7 h2g2 g7h7 g2h2";

struct RepetitionCase {
    const char* what;
    const char* fen;
    std::string moves;
    const char* asian;     // the result under the Asian rules
    const char* game;      // the result under the game's rules, the same moves
    Verdict asianVerdict;  // of the last move under the Asian rules
};

// The third occurrence of a position ends the game under the Asian rules;
// the game's rules wait for the fourth and rule only a one-sided check.
const RepetitionCase kCases[] = {
    {"perpetual check, third occurrence", kCheckFen, times(kCheckCycle, 2),
     "black wins: red checks perpetually", "ongoing: red to move",
     Verdict::OpponentCheckedPerpetually},
    {"perpetual check, one move short", kCheckFen, withoutLastMove(times(kCheckCycle, 2)),
     "ongoing: black to move", "ongoing: black to move", Verdict::Check},
    {"perpetual check, fourth occurrence", kCheckFen, times(kCheckCycle, 3),
     "black wins: red checks perpetually", "black wins: red checks perpetually",
     Verdict::OpponentCheckedPerpetually},
    {"perpetual chase of an unprotected cannon", kChaseFen, times(kChaseCycle, 2),
     "black wins: red chases perpetually", "ongoing: black to move",
     Verdict::MoverChasedPerpetually},
    {"the same chase to the fourth occurrence", kChaseFen, times(kChaseCycle, 3),
     "black wins: red chases perpetually", "draw: repetition", Verdict::MoverChasedPerpetually},
    {"chasing a protected cannon is allowed", "5k3/9/r6c1/9/9/9/9/7R1/9/3K5 b",
     times(kChaseCycle, 2), "draw: repetition", "ongoing: black to move", Verdict::RepetitionDraw},
    {"idle repetition", "startpos", times("b2b3 b7b6 b3b2 b6b7", 2), "draw: repetition",
     "ongoing: red to move", Verdict::RepetitionDraw},
    {"one chariot attacks two pieces in turn", "4k4/9/1cn6/9/9/9/9/1R7/9/3K5 w",
     times("b2c2 e9f9 c2b2 f9e9", 2), "draw: repetition", "ongoing: red to move",
     Verdict::RepetitionDraw},
    {"a chariot keeps attacking a cannon that stays", "4k4/9/1c7/9/9/9/9/1R7/9/3K5 w",
     times("b2b3 e9f9 b3b2 f9e9", 2), "black wins: red chases perpetually", "ongoing: red to move",
     Verdict::OpponentChasedPerpetually},
    {"a chase mixed with an idle move is allowed", "4k4/9/1c7/9/9/9/9/1R7/9/3K5 w",
     times("b2a2 e9f9 a2b2 f9e9", 2), "draw: repetition", "ongoing: red to move",
     Verdict::RepetitionDraw},
    {"chasing a soldier on its own side of the river is allowed", "5k3/9/9/4p4/9/9/9/4R4/9/3K5 w",
     times("e2e3 f9f8 e3e2 f8f9", 2), "draw: repetition", "ongoing: red to move",
     Verdict::RepetitionDraw},
    {"chasing a soldier across the river is not", "5k3/9/9/9/9/4p4/9/4R4/9/3K5 w",
     times("e2e1 f9f8 e1e2 f8f9", 2), "black wins: red chases perpetually", "ongoing: red to move",
     Verdict::OpponentChasedPerpetually},
    {"a piece offered again and again is not chased", "5k3/9/7c1/9/9/9/9/6R2/9/3K5 b",
     times("h7g7 d0d1 g7h7 d1d0", 2), "draw: repetition", "ongoing: black to move",
     Verdict::RepetitionDraw},
    {"an attacker that stays where it is chases nothing", "5k3/9/6c2/9/9/9/9/6R2/9/3K5 b",
     times("g7g8 d0d1 g8g7 d1d0", 2), "draw: repetition", "ongoing: black to move",
     Verdict::RepetitionDraw},
    {"mutual chases are a draw", "5k3/9/7r1/1c7/9/9/9/1R7/7C1/3K5 w",
     times("b2b3 h7h8 b3b2 h8h7", 2), "draw: repetition", "ongoing: red to move",
     Verdict::RepetitionDraw},
};

TEST(AsianRepetition, TheToolRulesTheTableOfCases) {
    for (const RepetitionCase& c : kCases) {
        EXPECT_EQ(result({"--rules", "asian", c.fen, c.moves}), std::string(c.asian) + "\n")
            << c.what;
        EXPECT_EQ(result({"--rules", "game", c.fen, c.moves}), std::string(c.game) + "\n")
            << c.what;
        EXPECT_EQ(result({c.fen, c.moves}), std::string(c.game) + "\n") << c.what;
    }
}

TEST(AsianRepetition, TheGamesVerdictOnTheLastMove) {
    for (const RepetitionCase& c : kCases) {
        std::string error;
        const auto game = readGame(c.fen, c.moves, error);
        ASSERT_TRUE(game) << c.what << ": " << error;
        const auto* fen = reinterpret_cast<const unsigned char*>(game->fen.c_str());
        const int before = static_cast<int>(game->moves.size()) - 1;
        EXPECT_EQ(CE_MakeMove(fen, game->moves.data(), before, game->moves.back(), RuleSet::Asian),
                  c.asianVerdict)
            << c.what;
        EXPECT_EQ(CE_MakeMove(fen, game->moves.data(), before, game->moves.back(), RuleSet::Game),
                  CE_MakeMove(fen, game->moves.data(), before, game->moves.back()))
            << c.what;
    }
    CE_Recycle();
}

TEST(AsianRepetition, ACheckThatCompletesTheForbiddenCycleLoses) {
    // The checking side's own move brings the position back a third time.
    const std::string moves = withoutLastMove(times(kCheckCycle, 2)) + " e9f9 e1f1";
    EXPECT_EQ(result({"--rules", "asian", kCheckFen, moves}),
              "black wins: red checks perpetually\n");
    EXPECT_EQ(result({"--rules", "game", kCheckFen, moves}), "ongoing: black to move\n");
}

TEST(AsianRepetition, EscapingCheckChasesNothingByTheCapturesItFrees) {
    // Black's chariot attacks red's horse on h1 all along; in check it may
    // not take it, out of check it may, and that is no new attack.
    auto pos = positionFrom("9/9/3N1k3/9/9/9/9/9/1r5N1/4K4 w");
    for (int cycle = 0; cycle < 2; ++cycle)
        for (const char* m : {"d7e9", "f7f8", "e9d7", "f8f7"})
            ASSERT_TRUE(pos->makeMove(mv(m))) << m;
    const RepetitionRuling ruling = judgeAsianRepetition(*pos, 2);
    ASSERT_TRUE(ruling.repeated);
    EXPECT_EQ(ruling.sideToMove, Perpetual::Check);
    EXPECT_EQ(ruling.opponent, Perpetual::None);
    EXPECT_TRUE(ruling.sideToMoveLoses());
}

TEST(AsianRepetition, ACaptureStartsTheCountAfresh) {
    // After the chariot takes the cannon and the game goes on, no earlier
    // position can come back.
    auto pos = positionFrom(kChaseFen);
    for (const char* m : {"h7g7", "h2g2", "g7h7", "g2h2", "h7g7", "h2g2", "f9e9", "g2g7"})
        ASSERT_TRUE(pos->makeMove(mv(m))) << m;
    EXPECT_FALSE(judgeAsianRepetition(*pos, 1).repeated);
}

TEST(ResultCommand, RefusesWhatItCannotRead) {
    EXPECT_EQ(result({"--rules", "federation", "startpos", ""}).rfind("exit 2: usage:", 0), 0u);
    EXPECT_EQ(result({"--rules"}).rfind("exit 2: usage:", 0), 0u);
    EXPECT_EQ(result({"startpos"}).rfind("exit 2: usage:", 0), 0u);
    EXPECT_NE(result({"rnbakabnr/9", ""}).find("unreadable FEN"), std::string::npos);
    EXPECT_NE(result({"startpos", "h2e2 h2e2"}).find("illegal move h2e2 (move 2"),
              std::string::npos);
    EXPECT_EQ(result({"startpos", ""}), "ongoing: red to move\n");
    EXPECT_EQ(result({"3k5/R8/9/9/9/9/9/9/9/1R3K3 w", "b0b9"}), "red wins: black is checkmated\n");
}

// Seeded games in which each side often takes its last move back, so that
// positions keep coming back: judging a repetition walks the history back
// and forth and must leave the position exactly as it was.
TEST(AsianRepetition, JudgingLeavesThePositionAsItWas) {
    std::mt19937 random(20270102);
    int repeated = 0;
    for (int game = 0; game < 20; ++game) {
        auto pos = positionFrom(kStartFen);
        std::vector<uint16_t> played;
        for (int ply = 0; ply < 120; ++ply) {
            uint16_t moves[CCStatic::MAX_GEN_MOVES];
            const int count = pos->genMoves(moves);
            std::vector<uint16_t> legal;
            for (int i = 0; i < count; ++i) {
                if (!pos->makeMove(moves[i])) continue;
                pos->undoMakeMove();
                legal.push_back(moves[i]);
            }
            if (legal.empty()) break;
            uint16_t move = legal[random() % legal.size()];
            if (played.size() >= 2 && random() % 3 != 0) {
                const uint16_t own = played[played.size() - 2];
                const uint16_t back = CCStatic::MOVE(CCStatic::DST(own), CCStatic::SRC(own));
                if (std::find(legal.begin(), legal.end(), back) != legal.end()) move = back;
            }
            pos->makeMove(move);
            played.push_back(move);
            const std::string before = fenOf(*pos);
            const uint32_t key = pos->zobristKey;
            const int length = pos->historyLength;
            for (int earlier = 1; earlier <= 2; ++earlier)
                repeated += judgeAsianRepetition(*pos, earlier).repeated ? 1 : 0;
            ASSERT_EQ(fenOf(*pos), before);
            ASSERT_EQ(pos->zobristKey, key);
            ASSERT_EQ(pos->historyLength, length);
            ASSERT_EQ(pos->inconsistency(), nullptr) << before;
        }
    }
    EXPECT_GT(repeated, 100) << "the games should repeat positions often";
}

// Black is a chariot and a horse up: under the game's rules red is glad of a draw by
// repeating its chase and black avoids one; under the Asian rules the chase
// loses for red, so red changes and black repeats to win.
constexpr const char* kLostChaseFen = "r2akab2/9/2n4c1/9/9/9/9/7R1/9/3K5 b";

uint16_t bestMove(const std::string& moves, RuleSet rules) {
    std::string error;
    const auto game = readGame(kLostChaseFen, moves, error);
    EXPECT_TRUE(game) << error;
    SearchLimits limits = SearchLimits::toDepth(6);
    limits.rules = rules;
    CCEngine engine;
    auto pos = std::make_unique<CCGameData>();
    return static_cast<uint16_t>(
        CE_BestMoveOn(engine, *pos, reinterpret_cast<const unsigned char*>(game->fen.c_str()),
                      game->moves.data(), static_cast<int>(game->moves.size()), limits));
}

TEST(AsianRepetition, TheSearchNeverRepeatsAForbiddenChase) {
    const std::string redToRepeat = withoutLastMove(times(kChaseCycle, 2));
    EXPECT_EQ(moveToIccs(bestMove(redToRepeat, RuleSet::Game)), "g2h2");
    EXPECT_NE(moveToIccs(bestMove(redToRepeat, RuleSet::Asian)), "g2h2");
}

TEST(AsianRepetition, TheSearchWinsByTheOpponentsForbiddenChase) {
    const std::string blackToRepeat = times(kChaseCycle, 1) + " h7g7 h2g2";
    EXPECT_NE(moveToIccs(bestMove(blackToRepeat, RuleSet::Game)), "g7h7");
    EXPECT_EQ(moveToIccs(bestMove(blackToRepeat, RuleSet::Asian)), "g7h7");
}

}  // namespace
