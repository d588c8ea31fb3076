// Limits that end a search inside the tree. Time is simulated by a clock
// that follows the node count, so the tests see the structure of the cut
// (where the clock is read, how fast the tree unwinds) and never depend on
// how fast the machine is.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/SearchLimits.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

// An opening whose best move changes from one iteration to the next, so
// that no stability rule ends a budgeted search early.
constexpr const char* kBusyFen = "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w";

class SearchLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pos = positionFrom(kBusyFen);
        fenBefore = fenOf(*pos);
        keyBefore = pos->zobristKey;
        lengthBefore = pos->historyLength;
    }

    // One simulated millisecond per thousand nodes.
    std::function<int64_t()> nodeClock() {
        return [this] { return static_cast<int64_t>(engine->nodeCount() / 1000); };
    }

    void expectPositionUnchanged() const {
        EXPECT_EQ(fenOf(*pos), fenBefore);
        EXPECT_EQ(pos->zobristKey, keyBefore);
        EXPECT_EQ(pos->historyLength, lengthBefore);
        EXPECT_EQ(pos->distance, 0);
    }

    uint64_t nodesToDepth(int depth) {
        auto other = std::make_unique<CCEngine>();
        auto again = positionFrom(kBusyFen);
        other->startEngineToDepth(again.get(), depth);
        return other->nodeCount();
    }

    std::unique_ptr<CCEngine> engine = std::make_unique<CCEngine>();
    std::unique_ptr<CCGameData> pos;
    std::string fenBefore;
    uint32_t keyBefore = 0;
    int lengthBefore = 0;
};

TEST_F(SearchLimitsTest, FixedDepthNeverReadsTheClock) {
    int reads = 0;
    SearchLimits limits = SearchLimits::toDepth(5);
    limits.clock = [&reads] { return static_cast<int64_t>(++reads); };
    engine->startEngine(pos.get(), limits);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(engine->nodeCount(), nodesToDepth(5));
}

TEST_F(SearchLimitsTest, SmallBudgetCutsTheLongIterationInsideTheTree) {
    SearchLimits limits = SearchLimits::forBudget(200);
    limits.clock = nodeClock();
    engine->startEngine(pos.get(), limits);
    // Half the budget is 100 simulated ms, 100000 nodes; the clock is read
    // again within kPollNodes and the tree unwinds without another node.
    const uint64_t halfBudgetNodes = 100000;
    EXPECT_LE(engine->nodeCount(), halfBudgetNodes + CCEngine::kPollNodes);
    EXPECT_TRUE(engine->wasInterrupted());
    const int depth = engine->completedDepth();
    EXPECT_GE(depth, 1);
    EXPECT_GT(nodesToDepth(depth + 1), halfBudgetNodes + CCEngine::kPollNodes)
        << "finishing the iteration in progress would have overrun";
    EXPECT_TRUE(pos->legalMove(engine->getResult()));
    expectPositionUnchanged();
}

// Without a hard limit only the stop rule between root moves ends the
// search: it must use its share, half of the budget, and stop there.
TEST_F(SearchLimitsTest, BudgetedSearchSpendsHalfOfItsBudget) {
    for (const long budget : {40L, 200L, 800L}) {
        engine = std::make_unique<CCEngine>();
        SearchLimits limits = SearchLimits::forBudget(budget);
        limits.hardLimitMs = SearchLimits::kNone;
        limits.clock = nodeClock();
        engine->startEngine(pos.get(), limits);
        const int64_t spent = static_cast<int64_t>(engine->nodeCount() / 1000);
        EXPECT_GE(spent, budget / 2) << "stopped before its share of " << budget;
        EXPECT_LT(spent, budget) << "spent the whole budget of " << budget;
        EXPECT_TRUE(pos->legalMove(engine->getResult()));
    }
    expectPositionUnchanged();
}

// A budget that runs out between root moves keeps the better move the
// iteration in progress has found; the last report must name it, with its
// score, or a GUI shows a line the engine does not play.
TEST_F(SearchLimitsTest, LastReportHeadsWithTheMovePlayed) {
    struct Cut {
        const char* fen;
        long budget;
    };
    // Out of time before the first root move is done, and after a root move
    // of the iteration in progress has replaced the best one.
    constexpr const char* kRookEnding = "3aka3/9/4b4/9/9/9/9/9/4A4/3AK1R2 w";
    for (const Cut& cut : {Cut{kBusyFen, 2}, Cut{kRookEnding, 198}, Cut{kRookEnding, 200}}) {
        engine = std::make_unique<CCEngine>();
        pos = positionFrom(cut.fen);
        SearchProgress last;
        uint16_t lastFirst = 0;
        SearchLimits limits = SearchLimits::forBudget(cut.budget);
        limits.clock = nodeClock();
        limits.onIteration = [&](const SearchProgress& progress) {
            last = progress;
            lastFirst = progress.pvLength > 0 ? progress.pv[0] : 0;
        };
        engine->startEngine(pos.get(), limits);
        EXPECT_EQ(lastFirst, engine->getResult()) << cut.fen << " in " << cut.budget;
        EXPECT_EQ(last.score, engine->lastRootScore()) << cut.fen << " in " << cut.budget;
    }
}

TEST_F(SearchLimitsTest, NodeLimitUnwindsAtOnce) {
    SearchLimits limits = SearchLimits::toDepth(LIMIT_DEPTH);
    limits.maxNodes = 30000;
    engine->startEngine(pos.get(), limits);
    EXPECT_EQ(engine->nodeCount(), 30000u);
    EXPECT_TRUE(engine->wasInterrupted());
    EXPECT_TRUE(pos->legalMove(engine->getResult()));
    expectPositionUnchanged();
}

TEST_F(SearchLimitsTest, CutInTheFirstIterationStillPlaysALegalMove) {
    std::atomic<bool> stop{true};
    SearchLimits limits = SearchLimits::forBudget(1000);
    limits.stop = &stop;
    engine->startEngine(pos.get(), limits);
    EXPECT_EQ(engine->nodeCount(), 0u);
    EXPECT_EQ(engine->completedDepth(), 0);
    EXPECT_TRUE(pos->legalMove(engine->getResult()));

    limits = SearchLimits::toDepth(LIMIT_DEPTH);
    limits.maxNodes = 5;
    engine->startEngine(pos.get(), limits);
    EXPECT_EQ(engine->completedDepth(), 0);
    EXPECT_TRUE(pos->legalMove(engine->getResult()));
    expectPositionUnchanged();
}

TEST_F(SearchLimitsTest, StopFlagFromAnotherThreadEndsTheSearch) {
    std::atomic<bool> stop{false};
    std::promise<void> deepEnough;
    SearchLimits limits = SearchLimits::toDepth(LIMIT_DEPTH);
    limits.stop = &stop;
    limits.onIteration = [&deepEnough](const SearchProgress& progress) {
        if (progress.depth == 4) deepEnough.set_value();
    };
    std::thread searcher([&] { engine->startEngine(pos.get(), limits); });
    deepEnough.get_future().wait();
    stop = true;
    searcher.join();
    EXPECT_GE(engine->completedDepth(), 4);
    EXPECT_LT(engine->completedDepth(), LIMIT_DEPTH);
    EXPECT_TRUE(pos->legalMove(engine->getResult()));
    expectPositionUnchanged();
}

TEST_F(SearchLimitsTest, EveryCompletedIterationIsReportedWithItsLine) {
    std::vector<SearchProgress> reports;
    std::vector<std::vector<uint16_t>> lines;
    SearchLimits limits = SearchLimits::toDepth(6);
    limits.onIteration = [&](const SearchProgress& progress) {
        reports.push_back(progress);
        lines.emplace_back(progress.pv, progress.pv + progress.pvLength);
    };
    engine->startEngine(pos.get(), limits);
    ASSERT_EQ(reports.size(), 6u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].depth, static_cast<int>(i + 1));
        if (i > 0) {
            EXPECT_GE(reports[i].nodes, reports[i - 1].nodes);
        }
        // The line is playable from the root.
        ASSERT_FALSE(lines[i].empty());
        auto line = positionFrom(kBusyFen);
        for (const uint16_t mv : lines[i]) {
            ASSERT_TRUE(line->legalMove(mv)) << "depth " << reports[i].depth;
            ASSERT_TRUE(line->makeMove(mv));
        }
    }
    EXPECT_EQ(lines.back().front(), engine->getResult());
    EXPECT_EQ(reports.back().score, engine->lastRootScore());
    // Reporting does not change the tree.
    EXPECT_EQ(engine->nodeCount(), nodesToDepth(6));
}

}  // namespace
