#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameData.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

std::vector<std::string> allMoves(const CCGameData& pos) {
    uint16_t moves[MAX_GEN_MOVES];
    return iccsList(moves, pos.genMoves(moves));
}

std::vector<std::string> movesFrom(const CCGameData& pos, const std::string& source) {
    std::vector<std::string> out;
    for (const std::string& m : allMoves(pos)) {
        if (m.substr(0, 2) == source) out.push_back(m);
    }
    return out;
}

TEST(GenMoves, StandardOpeningHas44MovesForEitherSide) {
    EXPECT_EQ(allMoves(*positionFrom(kStartFen)).size(), 44u);
    EXPECT_EQ(
        allMoves(*positionFrom("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"))
            .size(),
        44u);
}

TEST(GenMoves, OrderIsBySourceSquareThenByDeltaTable) {
    // The red pawns stand on the lowest squares, then the left cannon walks
    // up (its capture over the screen ends that direction), left, right and down.
    const std::vector<std::string> expected = {"a3a4", "c3c4", "e3e4", "g3g4", "i3i4", "b2b3",
                                               "b2b4", "b2b5", "b2b6", "b2b9", "b2a2", "b2c2",
                                               "b2d2", "b2e2", "b2f2", "b2g2", "b2b1"};
    const std::vector<std::string> moves = allMoves(*positionFrom(kStartFen));
    ASSERT_GE(moves.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + expected.size()), expected);
}

TEST(GenMoves, CaptureModeOfTheOpening) {
    auto pos = positionFrom(kStartFen);
    uint16_t moves[MAX_GEN_MOVES];
    int32_t scores[MAX_GEN_MOVES];
    const int count = pos->genMoves(moves, scores);
    EXPECT_EQ(iccsList(moves, count), (std::vector<std::string>{"b2b9", "h2h9"}));
    EXPECT_EQ(scores[0], 27);
    EXPECT_EQ(scores[1], 27);
}

struct PieceCase {
    const char* name;
    const char* fen;
    const char* source;
    std::vector<std::string> expected;  // in generation order
};

class PieceMoves : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceMoves, GeneratesExactlyTheseInOrder) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(movesFrom(*positionFrom(c.fen), c.source), c.expected) << c.fen;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PieceMoves,
    ::testing::Values(
        PieceCase{"KnightLegBlocked",
                  "4k4/9/9/9/9/9/9/4P4/4N4/4K4 w",
                  "e1",
                  {"e1c2", "e1c0", "e1g2", "e1g0"}},
        PieceCase{
            "BishopStopsAtRiverAndBlockedEye", "4k4/9/9/9/9/2B6/3P5/9/9/4K4 w", "c4", {"c4a2"}},
        PieceCase{"CannonOneScreen",
                  "3k5/9/9/r8/9/9/p8/9/9/C1N1rK3 w",
                  "a0",
                  {"a0a1", "a0a2", "a0a6", "a0b0", "a0e0"}},
        PieceCase{"CannonTakesOnlyTheFirstPieceBehindTheScreen",
                  "3k5/9/9/9/9/9/r8/p8/P8/C3K4 w",
                  "a0",
                  {"a0a2", "a0b0", "a0c0", "a0d0"}},
        PieceCase{"CannonWithoutScreenCannotTake",
                  "3k5/9/9/9/9/9/9/9/r8/C3K4 w",
                  "a0",
                  {"a0b0", "a0c0", "a0d0"}},
        PieceCase{"RookStopsAtOwnPieceTakesEnemy",
                  "3k5/9/9/9/9/9/p8/9/9/R3K4 w",
                  "a0",
                  {"a0a1", "a0a2", "a0a3", "a0b0", "a0c0", "a0d0"}},
        PieceCase{"RedPawnOnOwnHalf", "3k4P/9/9/4P4/9/9/2P6/9/9/5K3 w", "c3", {"c3c4"}},
        PieceCase{"RedPawnAcrossTheRiver",
                  "3k4P/9/9/4P4/9/9/2P6/9/9/5K3 w",
                  "e6",
                  {"e6e7", "e6d6", "e6f6"}},
        PieceCase{"RedPawnOnTheLastRank", "3k4P/9/9/4P4/9/9/2P6/9/9/5K3 w", "i9", {"i9h9"}},
        PieceCase{"BlackPawnOnOwnHalf", "3k5/9/9/4p4/9/4p4/9/9/9/5K3 b", "e6", {"e6e5"}},
        PieceCase{"BlackPawnAcrossTheRiver",
                  "3k5/9/9/4p4/9/4p4/9/9/9/5K3 b",
                  "e4",
                  {"e4e3", "e4d4", "e4f4"}},
        PieceCase{"KingStaysInThePalace", "4k4/9/9/9/9/9/9/9/4A4/3K5 w", "d0", {"d0d1", "d0e0"}},
        PieceCase{"AdvisorStaysInThePalace",
                  "4k4/9/9/9/9/9/9/9/4A4/3K5 w",
                  "e1",
                  {"e1d2", "e1f2", "e1f0"}},
        PieceCase{"BlackKnightFromTheOpening",
                  "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
                  "b9",
                  {"b9a7", "b9c7"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaptureCase {
    const char* name;
    const char* fen;
    const char* move;
    int score;
};

class CaptureScores : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureScores, VictimValueLessAttackerCost) {
    const CaptureCase& c = GetParam();
    auto pos = positionFrom(c.fen);
    uint16_t moves[MAX_GEN_MOVES];
    int32_t scores[MAX_GEN_MOVES];
    const int count = pos->genMoves(moves, scores);
    int found = -1;
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(pos->squares[DST(moves[i])], 0) << "quiet move in capture mode";
        if (moves[i] == mv(c.move)) found = i;
    }
    ASSERT_GE(found, 0) << c.move;
    EXPECT_EQ(scores[found], c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CaptureScores,
    ::testing::Values(CaptureCase{"RookTakesPawn", "3k5/9/9/9/9/9/p8/9/9/R3K4 w", "a0a3", 16},
                      CaptureCase{"PawnTakesRook", "3k5/9/9/9/r8/P8/9/9/9/4K4 w", "a4a5", 38},
                      CaptureCase{"KingTakesAdvisor", "3k5/9/9/9/9/9/9/9/4a4/4K4 w", "e0e1", 5},
                      CaptureCase{"KnightTakesCannon", "3k5/9/9/9/9/9/9/2c6/9/1N2K4 w", "b0c2", 27},
                      CaptureCase{"CannonTakesRookOverScreen", "3k5/9/9/r8/9/9/p8/9/9/C3K4 w",
                                  "a0a6", 37}),
    [](const auto& info) { return std::string(info.param.name); });

struct LegalCase {
    const char* fen;
    const char* move;
    bool legal;
};

class LegalMove : public ::testing::TestWithParam<LegalCase> {};

TEST_P(LegalMove, FollowsTheMovementRules) {
    const LegalCase& c = GetParam();
    EXPECT_EQ(positionFrom(c.fen)->legalMove(mv(c.move)), c.legal) << c.fen << " " << c.move;
}

constexpr const char* kBlackStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";

INSTANTIATE_TEST_SUITE_P(
    PerPiece, LegalMove,
    ::testing::Values(
        // Knight: the leg square decides.
        LegalCase{kStartFen, "b0c2", true}, LegalCase{kStartFen, "b0a2", true},
        LegalCase{kStartFen, "b0d1", false}, LegalCase{kStartFen, "b0b2", false},
        // Bishop: the eye must be empty and the river is not crossed.
        LegalCase{kStartFen, "c0e2", true}, LegalCase{kStartFen, "c0a2", true},
        LegalCase{"3k5/9/9/9/9/9/9/9/3P5/2B1K4 w", "c0e2", false},
        LegalCase{"3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e6", false},
        LegalCase{kStartFen, "c0d1", false},
        // Advisor and king: one step in the palace.
        LegalCase{kStartFen, "d0e1", true}, LegalCase{kStartFen, "d0d1", false},
        LegalCase{kStartFen, "e0e1", true}, LegalCase{kStartFen, "e0e2", false},
        LegalCase{"3k5/9/9/9/9/9/9/9/9/3K5 w", "d0c0", false},
        LegalCase{"3k5/9/9/9/9/9/9/9/4A4/3K5 w", "e1e2", false},
        // Rook: a clear line, not onto an own piece.
        LegalCase{kStartFen, "a0a2", true}, LegalCase{kStartFen, "a0a3", false},
        LegalCase{kStartFen, "a0b1", false}, LegalCase{"3k5/9/9/9/9/9/p8/9/9/R3K4 w", "a0a3", true},
        LegalCase{"3k5/9/9/9/9/9/p8/9/9/R3K4 w", "a0a4", false},
        // Cannon: quiet moves need a clear line, captures exactly one screen.
        LegalCase{kStartFen, "b2b9", true}, LegalCase{kStartFen, "b2b7", false},
        LegalCase{kStartFen, "b2b8", false}, LegalCase{kStartFen, "b2e2", true},
        LegalCase{kStartFen, "b2h2", false}, LegalCase{kStartFen, "b2b6", true},
        LegalCase{"3k5/9/9/9/9/9/r8/p8/P8/C3K4 w", "a0a3", false},
        // Pawn: forward only before the river, sideways after it, never back.
        LegalCase{kStartFen, "c3c4", true}, LegalCase{kStartFen, "c3b3", false},
        LegalCase{kStartFen, "c3c2", false}, LegalCase{kStartFen, "c3c5", false},
        LegalCase{"3k4P/9/9/4P4/9/9/2P6/9/9/5K3 w", "e6d6", true},
        LegalCase{"3k4P/9/9/4P4/9/9/2P6/9/9/5K3 w", "e6e5", false},
        LegalCase{"3k5/9/9/4p4/9/4p4/9/9/9/5K3 b", "e4d4", true},
        LegalCase{"3k5/9/9/4p4/9/4p4/9/9/9/5K3 b", "e6d6", false},
        // The side to move and the squares.
        LegalCase{kBlackStart, "h7h0", true}, LegalCase{kBlackStart, "b9c7", true},
        LegalCase{kBlackStart, "a0a1", false}, LegalCase{kStartFen, "e4e5", false},
        LegalCase{kStartFen, "a0b0", false}));

struct CheckCase {
    const char* name;
    const char* fen;
    bool inCheck;
};

class Checked : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checked, SideToMoveIsAttacked) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(positionFrom(c.fen)->checked(), c.inCheck) << c.fen;
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, Checked,
    ::testing::Values(CheckCase{"FacingKingsRedToMove", "4k4/9/9/9/9/9/9/9/9/4K4 w", true},
                      CheckCase{"FacingKingsBlackToMove", "4k4/9/9/9/9/9/9/9/9/4K4 b", true},
                      CheckCase{"KingsWithAPieceBetween", "4k4/9/9/9/4P4/9/9/9/9/4K4 w", false},
                      CheckCase{"RookOnTheRank", "5k3/9/9/9/9/9/9/9/9/r2K5 w", true},
                      CheckCase{"OwnRookIsNoAttacker", "5k3/9/9/9/9/9/9/9/9/R2K5 w", false},
                      CheckCase{"CannonOverAScreen", "4k4/9/9/9/9/9/9/3c5/3P5/3K5 w", true},
                      CheckCase{"CannonWithoutScreen", "4k4/9/9/9/9/9/9/3c5/9/3K5 w", false},
                      CheckCase{"CannonWithTwoScreens", "4k4/9/9/9/9/3c5/3P5/3P5/9/3K5 w", false},
                      CheckCase{"KnightWithFreeLeg", "5k3/9/9/9/9/9/9/4n4/9/3K5 w", true},
                      CheckCase{"KnightWithBlockedLeg", "5k3/9/9/9/9/9/9/4n4/4A4/3K5 w", false},
                      CheckCase{"PawnInFront", "4k4/9/9/9/9/9/9/9/3p5/3K5 w", true},
                      CheckCase{"PawnBeside", "5k3/9/9/9/9/9/9/9/9/3Kp4 w", true},
                      CheckCase{"RedPawnInFrontOfBlackKing", "3k5/3P5/9/9/9/9/9/9/9/4K4 b", true},
                      CheckCase{"NoKing", "9/9/9/9/9/9/9/9/9/r8 w", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsMate, StalemateAndCheckmateBothLose) {
    auto stalemate = positionFrom("5k3/9/9/9/4r4/9/9/9/8r/3K5 w");
    EXPECT_FALSE(stalemate->checked());
    EXPECT_TRUE(stalemate->isMate());
    auto mate = positionFrom("5k3/9/9/9/9/9/9/9/r8/r2K5 w");
    EXPECT_TRUE(mate->checked());
    EXPECT_TRUE(mate->isMate());
    EXPECT_FALSE(positionFrom(kStartFen)->isMate());
}

TEST(IsMate, LeavesThePositionUntouched) {
    auto pos = positionFrom("5k3/9/9/9/9/9/9/9/r8/r2K5 w");
    const std::string before = fenOf(*pos);
    const uint32_t key = pos->zobristKey;
    const uint32_t lock = pos->zobristLock;
    pos->isMate();
    EXPECT_EQ(fenOf(*pos), before);
    EXPECT_EQ(pos->zobristKey, key);
    EXPECT_EQ(pos->zobristLock, lock);
    EXPECT_EQ(pos->historyLength, 1);
}

}  // namespace
