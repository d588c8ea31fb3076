#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckmateProver.h"
#include "KeyMoves.h"
#include "Verifier.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

using namespace endgames;

namespace {

class KeyMovesTest : public ::testing::Test {
protected:
    PuzzleShape shapeOf(const std::string& fen, int redMoves, int keyLimit = kMostKeyMoves + 1) {
        return puzzleShape(fen, redMoves, pos_, prover_, checkmates_, ShapeBudget{}, keyLimit);
    }

    CCGameData pos_;
    MateProver prover_{18};
    CheckmateProver checkmates_;
};

TEST_F(KeyMovesTest, CountsTheWinningFirstMovesAgainstTheRules) {
    struct Case {
        const char* what;
        const char* fen;
        int redMoves;
        int keyLimit;
        int winning;
        const char* fault;
    };
    const Case cases[] = {
        // A horse's quiet move first, then the cannon mates: one key move.
        {"one key", "3k5/9/6N2/7C1/p8/9/9/4K4/9/9 w", 2, 3, 1, ""},
        // Either chariot may check first.
        {"two keys", "9/3k5/R1R6/9/9/9/9/5p3/4p4/5K3 w", 2, 3, 2, ""},
        // Three mates in one: the count stops at the first one too many.
        {"three keys", "3k5/1RP6/9/9/9/9/9/9/5p3/r2AK4 w", 1, 3, 3,
         "more than 2 red first moves win"},
        // A chariot against an advisor: whatever red plays, it wins in four.
        {"every move", "3a1k3/9/9/6R2/9/9/9/9/9/3K5 w", 4, 0, 19, "every red first move wins"},
    };
    for (const Case& c : cases) {
        const PuzzleShape shape = shapeOf(c.fen, c.redMoves, c.keyLimit);
        EXPECT_EQ(shape.firstMoves.settled, Proof::Mate) << c.what;
        EXPECT_EQ(shape.firstMoves.winning, c.winning) << c.what;
        EXPECT_EQ(shape.uniqueKey(), c.winning == 1) << c.what;
        EXPECT_EQ(keyMoveFault(shape.firstMoves), c.fault) << c.what;
    }
}

TEST_F(KeyMovesTest, TellsAQuietMoveToCheckmateFromAStalemateTrick) {
    // The horse steps aside without check so that the cannon can mate.
    const PuzzleShape genuine = shapeOf("3k5/9/6N2/7C1/p8/9/9/4K4/9/9 w", 2);
    EXPECT_TRUE(genuine.settled());
    EXPECT_EQ(genuine.checkmates, Proof::Mate);
    EXPECT_EQ(genuine.needsQuietMove, Proof::Mate);
    EXPECT_TRUE(genuine.genuineQuietMove());

    // The only win in one takes the last square from the king without
    // checking it: a stalemate, which needs a quiet move but mates nothing.
    const PuzzleShape trick = shapeOf("5k3/2R6/5a3/9/9/9/9/9/5K3/9 w", 1);
    EXPECT_TRUE(trick.settled());
    EXPECT_TRUE(trick.stalemateOnly());
    EXPECT_EQ(trick.needsQuietMove, Proof::Mate);
    EXPECT_FALSE(trick.genuineQuietMove());
    EXPECT_EQ(trick.firstMoves.winning, 1);

    // Checks alone mate: no quiet move, a checkmate at the end.
    const PuzzleShape checks = shapeOf("9/3k5/R1R6/9/9/9/9/5p3/4p4/5K3 w", 2);
    EXPECT_EQ(checks.checkmates, Proof::Mate);
    EXPECT_EQ(checks.needsQuietMove, Proof::NoMate);
}

TEST_F(KeyMovesTest, ACheckmateProofDoesNotCountAStalemate) {
    pos_.setupNew("5k3/2R6/5a3/9/9/9/9/9/5K3/9 w");
    EXPECT_EQ(checkmates_.prove(pos_, 1, 1000000), Proof::NoMate);
    // Over every move the stalemate wins, as the game counts it.
    prover_.forget();
    EXPECT_EQ(prover_.prove(pos_, 1, MateScope::AllMoves, 1000000), Proof::Mate);
    pos_.setupNew("3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w");
    EXPECT_EQ(checkmates_.prove(pos_, 1, 1000000), Proof::Mate);
    EXPECT_EQ(checkmates_.prove(pos_, 1, 0), Proof::Unknown);
}

TEST(Verifier, FailsAnEntryWithMoreThanTwoKeyMoves) {
    const std::vector<LadderEntry> ladder = {
        {"3k5/1RP6/9/9/9/9/9/9/5p3/r2AK4 w", 1, false},
        {"9/3k5/R1R6/9/9/9/9/5p3/4p4/5K3 w", 2, false},
    };
    const VerificationReport report = verifyLadder(ladder, 0, 1, 2);
    EXPECT_EQ(report.failures, (std::vector<std::string>{
                                   "0 3k5/1RP6/9/9/9/9/9/9/5p3/r2AK4 w: more than 2 red first "
                                   "moves win",
                               }));
}

}  // namespace
