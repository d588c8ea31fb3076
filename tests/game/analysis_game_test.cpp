#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/AnalysisGame.h"

namespace {

std::vector<uint16_t> iccs(const std::vector<std::string>& texts) {
    std::vector<uint16_t> moves;
    for (const std::string& text : texts) moves.push_back(iccsToMove(text));
    return moves;
}

// Cannon to the centre, knight out, knight out.
const std::vector<uint16_t> kGame = iccs({"h2e2", "h9g7", "h0g2"});

class AnalysisGameTest : public ::testing::Test {
protected:
    void SetUp() override { CE_Create(); }
    void TearDown() override { CE_Recycle(); }
};

TEST_F(AnalysisGameTest, StepsThroughTheGameWithinItsEnds) {
    AnalysisGame analysed(CCStatic::DEFAULT_FEN, kGame, 2);
    EXPECT_EQ(analysed.shownMoves(), iccs({"h2e2", "h9g7"}));
    EXPECT_EQ(analysed.lastMove(), iccsToMove("h9g7"));
    EXPECT_TRUE(analysed.next());
    EXPECT_FALSE(analysed.next());
    EXPECT_FALSE(analysed.last());
    EXPECT_TRUE(analysed.first());
    EXPECT_EQ(analysed.lastMove(), 0);
    EXPECT_FALSE(analysed.prev());
    EXPECT_TRUE(analysed.last());
    EXPECT_EQ(analysed.gamePly(), 3);
    EXPECT_TRUE(analysed.prev());
    EXPECT_EQ(analysed.gamePly(), 2);
    // The opening ply is clamped to the game.
    EXPECT_EQ(AnalysisGame(CCStatic::DEFAULT_FEN, kGame, 9).gamePly(), 3);
    EXPECT_EQ(AnalysisGame(CCStatic::DEFAULT_FEN, kGame, -4).gamePly(), 0);
}

TEST_F(AnalysisGameTest, TheGamesOwnMoveFollowsTheGameAnyOtherBranches) {
    AnalysisGame analysed(CCStatic::DEFAULT_FEN, kGame, 1);
    ASSERT_TRUE(analysed.play(iccsToMove("h9g7")));
    EXPECT_FALSE(analysed.inVariation());
    EXPECT_EQ(analysed.gamePly(), 2);

    ASSERT_TRUE(analysed.play(iccsToMove("b0c2")));
    ASSERT_TRUE(analysed.play(iccsToMove("b9c7")));
    EXPECT_TRUE(analysed.inVariation());
    EXPECT_EQ(analysed.gamePly(), 2);
    EXPECT_EQ(analysed.shownMoves(), iccs({"h2e2", "h9g7", "b0c2", "b9c7"}));

    // Stepping walks the variation; a move in its middle replaces the rest.
    EXPECT_TRUE(analysed.prev());
    EXPECT_TRUE(analysed.prev());
    EXPECT_FALSE(analysed.prev());
    EXPECT_TRUE(analysed.next());
    ASSERT_TRUE(analysed.play(iccsToMove("i9h9")));
    EXPECT_EQ(analysed.variation(), iccs({"b0c2", "i9h9"}));
    EXPECT_FALSE(analysed.next());
    // Inside a variation even the game's next move stays in it.
    EXPECT_TRUE(analysed.first());
    ASSERT_TRUE(analysed.play(iccsToMove("h0g2")));
    EXPECT_EQ(analysed.variation(), iccs({"h0g2"}));

    ASSERT_TRUE(analysed.backToGame());
    EXPECT_FALSE(analysed.inVariation());
    EXPECT_EQ(analysed.shownMoves(), iccs({"h2e2", "h9g7"}));
    EXPECT_FALSE(analysed.backToGame());
}

TEST_F(AnalysisGameTest, RefusesWhatAGameWouldRefuse) {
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
        AnalysisGame analysed(c.fen, {}, 0);
        EXPECT_FALSE(analysed.play(iccsToMove(c.move))) << c.why;
        EXPECT_TRUE(analysed.shownMoves().empty()) << c.why;
    }
}

TEST_F(AnalysisGameTest, NothingIsPlayedAfterTheGameEnded) {
    // One chariot holds black's king on its back rank, the other mates.
    AnalysisGame mated("3k5/R8/9/9/9/9/9/9/9/4K3R w", {}, 0);
    ASSERT_TRUE(mated.play(iccsToMove("i0i9")));
    EXPECT_EQ(mated.lastVerdict(), Verdict::OpponentHasNoMove);
    EXPECT_TRUE(mated.isOver());
    EXPECT_FALSE(mated.play(iccsToMove("d9d8")));
    // Stepping back makes the position playable again.
    ASSERT_TRUE(mated.prev());
    EXPECT_FALSE(mated.isOver());
    EXPECT_TRUE(mated.play(iccsToMove("a8a7")));
}

TEST_F(AnalysisGameTest, ADamagedGameLineEndsWhereItBreaks) {
    const std::vector<uint16_t> damaged = iccs({"h2e2", "h9h5", "h0g2"});
    AnalysisGame analysed(CCStatic::DEFAULT_FEN, damaged, 3);
    EXPECT_EQ(analysed.gameMoves(), iccs({"h2e2"}));
    EXPECT_EQ(analysed.gamePly(), 1);

    // Two red kings cannot arise: the opening stands in, its moves dropped.
    AnalysisGame impossible("4k4/9/9/9/9/9/9/9/9/3KK4 w", kGame, 2);
    EXPECT_EQ(impossible.startFen(), CCStatic::DEFAULT_FEN);
    EXPECT_TRUE(impossible.gameMoves().empty());
    EXPECT_TRUE(impossible.play(iccsToMove("h2e2")));
}

}  // namespace
