#include "Economy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Puzzle.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

using namespace endgames;

namespace {

TEST(Economy, NamesAndTakesOffPiecesByCell) {
    const std::string fen = "3ak4/9/4N4/9/9/9/9/9/4p4/3K1R3 w";
    EXPECT_EQ(pieceCells(fen, true), (std::vector<int>{22, 86}));
    EXPECT_EQ(pieceCells(fen, false), (std::vector<int>{3, 76}));
    EXPECT_EQ(withoutPieceAt(fen, 22), "3ak4/9/9/9/9/9/9/9/4p4/3K1R3 w");
    EXPECT_EQ(withoutPieceAt(fen, 3), "4k4/9/4N4/9/9/9/9/9/4p4/3K1R3 w");
}

class EconomyTest : public ::testing::Test {
protected:
    CCGameData pos_;
    MateProver prover_{18};
};

TEST_F(EconomyTest, FindsASpareRedPiece) {
    // Entry 1 of the ladder with a pawn on a6 that takes no part.
    const std::string fen = "3kN1b1C/8r/9/P2Cr4/9/9/9/9/4p4/5K3 w";
    const EconomyVerdict spare = spareRedPiece(fen, 1, pos_, prover_, 1000000);
    EXPECT_EQ(spare.excess, Proof::Mate);
    EXPECT_EQ(spare.why, "P on a6");
    EXPECT_EQ(spare.reduced, "3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w");
}

TEST_F(EconomyTest, EveryPieceOfAComposedMatePlaysItsPart) {
    // Entry 0 of the ladder: red needs both its chariot and its horse.
    const std::string fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    EXPECT_EQ(spareRedPiece(fen, 2, pos_, prover_, 10000000).excess, Proof::NoMate);
}

TEST_F(EconomyTest, FindsAnIdleBlackPiece) {
    const std::string fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    pos_.setupNew(fen.c_str());
    const std::optional<Solution> solution = solve(pos_, prover_, ProofBudget{}, false);
    ASSERT_TRUE(solution);
    EXPECT_EQ(solution->redMoves, 2);
    // The advisor on d9 neither shields nor threatens: without it red mates
    // just as soon, and with the same first move.
    const EconomyVerdict idle =
        idleBlackPiece(fen, 2, solution->firstMove, pos_, prover_, 10000000);
    EXPECT_EQ(idle.excess, Proof::Mate);
    EXPECT_EQ(idle.why, "a on d9");
}

TEST_F(EconomyTest, FindsAnIdleBlackPieceWhereBlackMakesNoThreat) {
    // Black threatens nothing either way; the advisor only stands by.
    const std::string fen = "3R1a3/9/5k3/9/9/9/9/5p3/9/5K3 w";
    pos_.setupNew(fen.c_str());
    const std::optional<Solution> solution = solve(pos_, prover_, ProofBudget{}, true);
    ASSERT_TRUE(solution);
    const EconomyVerdict idle =
        idleBlackPiece(fen, solution->redMoves, solution->firstMove, pos_, prover_, 10000000);
    EXPECT_EQ(idle.excess, Proof::Mate);
    EXPECT_EQ(idle.why, "a on f9");
}

}  // namespace
