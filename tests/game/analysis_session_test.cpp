#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/AnalysisSession.h"

namespace {

std::vector<uint16_t> iccs(const std::vector<std::string>& texts) {
    std::vector<uint16_t> moves;
    for (const std::string& text : texts) moves.push_back(iccsToMove(text));
    return moves;
}

// Cannon to the centre, knight out, knight out.
const std::vector<uint16_t> kGame = iccs({"h2e2", "h9g7", "h0g2"});

class AnalysisSessionTest : public ::testing::Test {
protected:
    void SetUp() override { CE_Create(); }
    void TearDown() override { CE_Recycle(); }
};

TEST_F(AnalysisSessionTest, StepsThroughTheGameWithinItsEnds) {
    AnalysisSession session(CCStatic::DEFAULT_FEN, kGame, 2);
    EXPECT_EQ(session.shownMoves(), iccs({"h2e2", "h9g7"}));
    EXPECT_EQ(session.lastMove(), iccsToMove("h9g7"));
    EXPECT_TRUE(session.next());
    EXPECT_FALSE(session.next());
    EXPECT_FALSE(session.last());
    EXPECT_TRUE(session.first());
    EXPECT_EQ(session.lastMove(), 0);
    EXPECT_FALSE(session.prev());
    EXPECT_TRUE(session.last());
    EXPECT_EQ(session.gamePly(), 3);
    EXPECT_TRUE(session.prev());
    EXPECT_EQ(session.gamePly(), 2);
    // The opening ply is clamped to the game.
    EXPECT_EQ(AnalysisSession(CCStatic::DEFAULT_FEN, kGame, 9).gamePly(), 3);
    EXPECT_EQ(AnalysisSession(CCStatic::DEFAULT_FEN, kGame, -4).gamePly(), 0);
}

TEST_F(AnalysisSessionTest, TheGamesOwnMoveFollowsTheGameAnyOtherBranches) {
    AnalysisSession session(CCStatic::DEFAULT_FEN, kGame, 1);
    ASSERT_TRUE(session.play(iccsToMove("h9g7")));
    EXPECT_FALSE(session.inVariation());
    EXPECT_EQ(session.gamePly(), 2);

    ASSERT_TRUE(session.play(iccsToMove("b0c2")));
    ASSERT_TRUE(session.play(iccsToMove("b9c7")));
    EXPECT_TRUE(session.inVariation());
    EXPECT_EQ(session.gamePly(), 2);
    EXPECT_EQ(session.shownMoves(), iccs({"h2e2", "h9g7", "b0c2", "b9c7"}));

    // Stepping walks the variation; a move in its middle replaces the rest.
    EXPECT_TRUE(session.prev());
    EXPECT_TRUE(session.prev());
    EXPECT_FALSE(session.prev());
    EXPECT_TRUE(session.next());
    ASSERT_TRUE(session.play(iccsToMove("i9h9")));
    EXPECT_EQ(session.variation(), iccs({"b0c2", "i9h9"}));
    EXPECT_FALSE(session.next());
    // Inside a variation even the game's next move stays in it.
    EXPECT_TRUE(session.first());
    ASSERT_TRUE(session.play(iccsToMove("h0g2")));
    EXPECT_EQ(session.variation(), iccs({"h0g2"}));

    ASSERT_TRUE(session.backToGame());
    EXPECT_FALSE(session.inVariation());
    EXPECT_EQ(session.shownMoves(), iccs({"h2e2", "h9g7"}));
    EXPECT_FALSE(session.backToGame());
}

TEST_F(AnalysisSessionTest, RefusesWhatAGameWouldRefuse) {
    // Red's king may not step onto the open file of black's.
    const char* kings = "3k5/4a4/9/9/9/9/9/9/9/4K4 w";
    struct Case {
        const char* fen;
        const char* move;
        const char* why;
    };
    const Case cases[] = {
        {CCStatic::DEFAULT_FEN, "h2h7", "a cannon takes only over a screen"},
        {CCStatic::DEFAULT_FEN, "a3a5", "a soldier steps one point"},
        {CCStatic::DEFAULT_FEN, "h7h5", "not the side to move"},
        {kings, "e0d0", "the kings would face each other"},
    };
    for (const Case& c : cases) {
        AnalysisSession session(c.fen, {}, 0);
        EXPECT_FALSE(session.play(iccsToMove(c.move))) << c.why;
        EXPECT_TRUE(session.shownMoves().empty()) << c.why;
    }
}

TEST_F(AnalysisSessionTest, NothingIsPlayedAfterTheGameEnded) {
    // One chariot holds black's king on its back rank, the other mates.
    AnalysisSession mated("3k5/R8/9/9/9/9/9/9/9/4K3R w", {}, 0);
    ASSERT_TRUE(mated.play(iccsToMove("i0i9")));
    EXPECT_EQ(mated.lastVerdict(), Verdict::OpponentHasNoMove);
    EXPECT_TRUE(mated.isOver());
    EXPECT_FALSE(mated.play(iccsToMove("d9d8")));
    // Stepping back makes the position playable again.
    ASSERT_TRUE(mated.prev());
    EXPECT_FALSE(mated.isOver());
    EXPECT_TRUE(mated.play(iccsToMove("a8a7")));
}

TEST_F(AnalysisSessionTest, ADamagedGameLineEndsWhereItBreaks) {
    const std::vector<uint16_t> damaged = iccs({"h2e2", "h9h5", "h0g2"});
    AnalysisSession session(CCStatic::DEFAULT_FEN, damaged, 3);
    EXPECT_EQ(session.gameMoves(), iccs({"h2e2"}));
    EXPECT_EQ(session.gamePly(), 1);

    // Two red kings cannot arise: the opening stands in, its moves dropped.
    AnalysisSession impossible("4k4/9/9/9/9/9/9/9/9/3KK4 w", kGame, 2);
    EXPECT_EQ(impossible.startFen(), CCStatic::DEFAULT_FEN);
    EXPECT_TRUE(impossible.gameMoves().empty());
    EXPECT_TRUE(impossible.play(iccsToMove("h2e2")));
}

}  // namespace
