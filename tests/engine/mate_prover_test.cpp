#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/GameData.h"
#include "engine/MateProver.h"

namespace {

class MateProverTest : public ::testing::Test {
protected:
    MateResult shortest(const char* fen, int maxMoves, MateScope scope,
                        uint64_t budget = 50000000) {
        pos_.setupNew(fen);
        prover_.forget();
        return prover_.shortestMate(pos_, 1, maxMoves, scope, budget);
    }

    Proof prove(const char* fen, int redMoves, MateScope scope, uint64_t budget = 50000000) {
        pos_.setupNew(fen);
        prover_.forget();
        return prover_.prove(pos_, redMoves, scope, budget);
    }

    CCGameData pos_;
    MateProver prover_{18};
};

struct LengthCase {
    const char* fen;
    MateScope scope;
    int redMoves;
};

TEST_F(MateProverTest, FindsTheShortestMateOfComposedPositions) {
    const LengthCase cases[] = {
        {"2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w", MateScope::AllMoves, 2},
        {"3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w", MateScope::AllMoves, 1},
        {"2bak4/4a4/4b4/9/9/2B6/2C6/9/3rr4/2C2K3 w", MateScope::AllMoves, 2},
        {"2b1kNc1C/3n2R2/b2N5/1r6c/7n1/9/9/5p3/4p4/5K3 w", MateScope::AllMoves, 1},
        {"3aR1b2/3k4C/3ab4/7N1/9/9/9/2n6/3r1p3/4K4 w", MateScope::AllMoves, 2},
        {"2P5n/4a4/1P2k2PN/3R5/9/9/1r7/3p5/4p4/3K5 w", MateScope::ChecksOnly, 18},
        {"5N3/5k3/n1c1R4/4N4/9/9/9/3p5/1C2p2p1/1rCK1nrc1 w", MateScope::ChecksOnly, 13},
        {"8r/3nak2r/3a5/2pN2C2/2b1R1b1n/3p1p2c/9/5p3/4p4/5K1c1 w", MateScope::ChecksOnly, 14},
    };
    for (const auto& c : cases) {
        const MateResult result = shortest(c.fen, 20, c.scope);
        EXPECT_EQ(result.proof, Proof::Mate) << c.fen;
        EXPECT_EQ(result.redMoves, c.redMoves) << c.fen;
    }
}

TEST_F(MateProverTest, StalematingBlackWinsButNeedsAQuietMove) {
    // The pawn's step to d7 leaves the black king no square: e9 faces red's
    // king and d8 is covered, while d9 itself is not attacked. Red has no
    // checking move at all.
    const char* fen = "3k5/9/9/3P5/9/9/9/9/9/4K4 w";
    EXPECT_EQ(prove(fen, 1, MateScope::AllMoves), Proof::Mate);
    EXPECT_EQ(prove(fen, 1, MateScope::ChecksOnly), Proof::NoMate);
}

TEST_F(MateProverTest, ProvesThatThereIsNoMate) {
    EXPECT_EQ(shortest("4k4/9/9/9/9/9/9/9/9/3K5 w", 3, MateScope::AllMoves).proof, Proof::NoMate);
    EXPECT_EQ(shortest("4k4/9/9/9/9/9/P8/9/9/3K5 w", 4, MateScope::AllMoves).proof, Proof::NoMate);
}

TEST_F(MateProverTest, NamesTheWinningMoveAndProvesAGivenOne) {
    const char* fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    pos_.setupNew(fen);
    prover_.forget();
    ASSERT_EQ(prover_.prove(pos_, 2, MateScope::AllMoves, 50000000), Proof::Mate);
    const uint16_t winning = prover_.winningMove();
    ASSERT_NE(winning, 0);
    EXPECT_EQ(prover_.proveMove(pos_, winning, 2, MateScope::AllMoves, 50000000), Proof::Mate);
    EXPECT_EQ(prover_.proveMove(pos_, winning, 1, MateScope::AllMoves, 50000000), Proof::NoMate);
    EXPECT_EQ(prover_.proveMove(pos_, 0, 2, MateScope::AllMoves, 50000000), Proof::NoMate);
    EXPECT_EQ(prover_.prove(pos_, 1, MateScope::AllMoves, 50000000), Proof::NoMate);
    EXPECT_EQ(prover_.winningMove(), 0);
}

TEST_F(MateProverTest, ACapOnAllProofsTogetherMakesThemUnknown) {
    const char* fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    pos_.setupNew(fen);
    prover_.forget();
    prover_.capTotalNodes(1);
    EXPECT_EQ(prover_.prove(pos_, 2, MateScope::AllMoves, 50000000), Proof::Unknown);
    prover_.capTotalNodes(50000000);
    EXPECT_EQ(prover_.prove(pos_, 2, MateScope::AllMoves, 50000000), Proof::Mate);
}

// A proof stopped from outside (a game that no longer wants the answer)
// ends as Unknown at once, whatever its budget; cleared, it proves again.
TEST_F(MateProverTest, AStoppedProofIsUnknown) {
    std::atomic<bool> stop{true};
    prover_.setStopFlag(&stop);
    const char* fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    EXPECT_EQ(prove(fen, 2, MateScope::AllMoves), Proof::Unknown);
    EXPECT_LE(prover_.nodes(), 1u);
    stop = false;
    EXPECT_EQ(prove(fen, 2, MateScope::AllMoves), Proof::Mate);
}

TEST_F(MateProverTest, ReportsAnExhaustedBudgetAsUnknown) {
    EXPECT_EQ(prove("2P5n/4a4/1P2k2PN/3R5/9/9/1r7/3p5/4p4/3K5 w", 17, MateScope::AllMoves, 500),
              Proof::Unknown);
}

TEST_F(MateProverTest, LeavesThePositionAsItFoundIt) {
    const char* fen = "5N3/5k3/n1c1R4/4N4/9/9/9/3p5/1C2p2p1/1rCK1nrc1 w";
    pos_.setupNew(fen);
    const uint32_t key = pos_.zobristKey;
    prover_.shortestMate(pos_, 1, 13, MateScope::ChecksOnly, 50000000);
    prover_.prove(pos_, 4, MateScope::AllMoves, 50000000);
    char written[128];
    pos_.toFen(written);
    EXPECT_STREQ(written, fen);
    EXPECT_EQ(pos_.zobristKey, key);
    EXPECT_EQ(pos_.historyLength, 1);
}

TEST_F(MateProverTest, AnswersDoNotDependOnEarlierSearches) {
    const char* fen = "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w";
    pos_.setupNew(fen);
    prover_.forget();
    ASSERT_EQ(prover_.prove(pos_, 2, MateScope::AllMoves, 50000000), Proof::Mate);
    const uint64_t freshNodes = prover_.nodes();
    prover_.prove(pos_, 2, MateScope::AllMoves, 50000000);
    EXPECT_LT(prover_.nodes(), freshNodes) << "a repeated proof reads its stored results";
    prover_.forget();
    prover_.prove(pos_, 2, MateScope::AllMoves, 50000000);
    EXPECT_EQ(prover_.nodes(), freshNodes);
}

}  // namespace
