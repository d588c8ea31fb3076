#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/ReviewRunner.h"
#include "runtime/TaskQueue.h"

namespace {

constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// Red hangs its chariot to a knight, which takes it.
constexpr const char* kHangingChariotFen = "2bak4/4a4/2n6/9/9/9/9/9/4A4/R3K4 w";
// A small budget: at most 20 ms a position.
constexpr ReviewLimits kQuick{.budgetMs = 40};
// Deeper than any search ends in reasonable time: only the stop flag ends it.
constexpr ReviewLimits kEndless{.depth = CCStatic::LIMIT_DEPTH};

std::vector<uint16_t> hangingChariotMoves() {
    return {iccsToMove("a0a6"), iccsToMove("c7a6")};
}

// What the headless frame does before it runs the queue.
void nextFrame() {
    rt::mainThreadQueue().awaitExpected();
    rt::mainThreadQueue().runPending();
}

struct Heard {
    std::vector<int> progress;
    std::vector<int> plies;
    int finished = 0;

    ReviewRunner::Listener listener() {
        return {.onProgress = [this](int analysed, int) { progress.push_back(analysed); },
                .onMove = [this](const ReviewedMove& move) { plies.push_back(move.ply); },
                .onFinished = [this] { ++finished; }};
    }
    bool nothing() const { return progress.empty() && plies.empty() && finished == 0; }
};

TEST(ReviewRunner, DeliversEveryPositionInOrderThenFinishes) {
    ReviewRunner runner;
    Heard heard;
    runner.start(kHangingChariotFen, hangingChariotMoves(), kQuick, heard.listener());
    EXPECT_TRUE(runner.isRunning());
    nextFrame();
    EXPECT_EQ(heard.progress, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(heard.plies, (std::vector<int>{1, 2}));
    EXPECT_EQ(heard.finished, 1);
    EXPECT_FALSE(runner.isRunning());
    ASSERT_EQ(runner.moves().size(), 2u);
    EXPECT_EQ(runner.moves()[0].grade, MoveGrade::Blunder);
    EXPECT_EQ(runner.counts()[CCStatic::SIDE_RED].of(MoveGrade::Blunder), 1);

    const std::vector<CurvePoint> curve = runner.curve();
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_GT(curve[0].advantage, 0);
    EXPECT_LT(curve[1].advantage, 0);
    EXPECT_EQ(curve[1].mark, MoveGrade::Blunder);
    EXPECT_FALSE(curve[0].mark.has_value());
}

TEST(ReviewRunner, ACancelledReviewDeliversNothingMore) {
    ReviewRunner runner;
    Heard heard;
    runner.start(kStartFen, {iccsToMove("h2e2")}, kEndless, heard.listener());
    // Time for the search to get under way, so that the stop flag has one to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    runner.cancel();
    EXPECT_FALSE(runner.isRunning());
    for (int frame = 0; frame < 3; ++frame) nextFrame();
    EXPECT_TRUE(heard.nothing());
}

TEST(ReviewRunner, PositionsPostedBeforeTheCancelAreDropped) {
    ReviewRunner runner;
    Heard heard;
    runner.start(kHangingChariotFen, hangingChariotMoves(), kQuick, heard.listener());
    rt::mainThreadQueue().awaitExpected();
    runner.cancel();
    rt::mainThreadQueue().runPending();
    EXPECT_TRUE(heard.nothing());
    EXPECT_TRUE(runner.moves().empty());
}

TEST(ReviewRunner, ANewReviewReplacesTheOneInHand) {
    ReviewRunner runner;
    Heard first, second;
    runner.start(kStartFen, {iccsToMove("h2e2")}, kEndless, first.listener());
    runner.start(kHangingChariotFen, hangingChariotMoves(), kQuick, second.listener());
    nextFrame();
    EXPECT_TRUE(first.nothing());
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(runner.positionsAnalysed(), 3);
}

TEST(ReviewRunner, LeavingEndsTheReviewAndItsDeliveries) {
    Heard heard;
    {
        ReviewRunner runner;
        runner.start(kStartFen, {iccsToMove("h2e2")}, kEndless, heard.listener());
    }
    auto runner = std::make_unique<ReviewRunner>();
    runner->start(kHangingChariotFen, hangingChariotMoves(), kQuick, heard.listener());
    rt::mainThreadQueue().awaitExpected();
    runner.reset();
    rt::mainThreadQueue().runPending();
    EXPECT_TRUE(heard.nothing());
}

TEST(ReviewCurve, DecidedScoresAtTheEdgesAnEvenGameInTheMiddle) {
    EXPECT_EQ(curveAdvantage(0), 0);
    EXPECT_FLOAT_EQ(curveAdvantage(kCurveHalfScore), 0.5f);
    EXPECT_FLOAT_EQ(curveAdvantage(-kCurveHalfScore), -0.5f);
    EXPECT_LT(curveAdvantage(CCStatic::WIN_VALUE), 1);
    EXPECT_EQ(curveAdvantage(CCStatic::MATE_VALUE - 3), 1);
    EXPECT_EQ(curveAdvantage(-CCStatic::MATE_VALUE), -1);
}

}  // namespace
