#include "ScreensTestSupport.h"
#include "ScriptedMatchEngine.h"
#include "runtime/TaskQueue.h"
#include "screens/GameGS.h"
#include "screens/ReviewLayer.h"
#include "screens/Victory.h"

namespace {

class ReviewLayerTest : public ScreensTest {
protected:
    void TearDown() override {
        rt::mainThreadQueue().holdExpected(false);
        ScreensTest::TearDown();
    }

    // A game of one red move, drawn by repetition, with its result shown.
    void finishGame() {
        chooseGameMode(kModePrimary);
        rt::director().runWithScene(rt::Scene::create());
        auto scripted = std::make_unique<ScriptedMatchEngine>();
        scripted->forced = Verdict::RepetitionDraw;
        rt::director().pushScene(GameGS::scene(std::move(scripted)));
        wait(1.5);
        BoardView& board = runningGameScreen()->board();
        ASSERT_TRUE(board.play(anyLegalMove(board.match())));
        for (int step = 0; step < 60 && board.isHoldingFinalPosition(); ++step) wait(0.1);
        wait(0.6);
        ASSERT_NE(top<Victory>(), nullptr);
    }
};

TEST_F(ReviewLayerTest, ShowsProgressThenTheGradedGame) {
    finishGame();
    rt::mainThreadQueue().holdExpected(true);
    press("menu/review");
    auto* review = top<ReviewLayer>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->review().isRunning());
    EXPECT_EQ(labelText("progress"), "分析中 0 / 2");
    EXPECT_EQ(review->selectedMove(), nullptr);
    EXPECT_EQ(labelText("black_counts"), " ") << "counted before the end";

    rt::mainThreadQueue().holdExpected(false);
    wait(0.1);
    EXPECT_FALSE(review->review().isRunning());
    EXPECT_EQ(labelText("progress"), "");
    ASSERT_EQ(review->review().moves().size(), 1u);
    ASSERT_NE(review->selectedMove(), nullptr);
    EXPECT_EQ(review->selectedPly(), 1);
    EXPECT_EQ(labelText("black_counts"), "黑方：没有失误");
    EXPECT_EQ(labelText("played").rfind("实战 ", 0), 0u) << labelText("played");
}

// Leaving while the engine still searches ends the review there: nothing
// of it arrives later, and the result is back on top.
TEST_F(ReviewLayerTest, ClosingCancelsTheReview) {
    finishGame();
    rt::mainThreadQueue().holdExpected(true);
    press("menu/review");
    // Held here, so that only the closing can end the search.
    IntrusivePtr<ReviewLayer> review(top<ReviewLayer>());
    ASSERT_NE(review.get(), nullptr);
    press("menu/close");
    EXPECT_FALSE(review->review().isRunning());
    rt::mainThreadQueue().holdExpected(false);
    wait(0.5);
    EXPECT_NE(top<Victory>(), nullptr);
}

}  // namespace
