#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Util.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

struct SortCase {
    const char* name;
    std::vector<int32_t> values;
    std::vector<uint16_t> expectedMoves;  // the moves start as 10, 11, 12 ...
};

class ShellSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ShellSort, OrdersHighestFirstByTheExactGaps) {
    const SortCase& c = GetParam();
    std::vector<int32_t> values = c.values;
    std::vector<uint16_t> moves;
    for (size_t i = 0; i < values.size(); ++i) moves.push_back(static_cast<uint16_t>(10 + i));
    CCUtil::SHELL_SORT(moves.data(), values.data(), 0, static_cast<int>(values.size()));
    EXPECT_EQ(moves, c.expectedMoves);
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(values[i], c.values[moves[i] - 10]);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, ShellSort,
    ::testing::Values(
        SortCase{"ThreeValues", {3, 1, 2}, {10, 12, 11}}, SortCase{"Single", {5}, {10}},
        SortCase{"EqualValuesKeepOrderWithinOnePass", {1, 2, 1, 2, 1}, {11, 13, 10, 12, 14}},
        // The gap-4 pass moves the last pair to the front and the
        // first one to the back: equal values do not keep their order.
        SortCase{"GapFourReordersEqualValues", {1, 1, 1, 1, 2}, {14, 11, 12, 13, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellSort, SortsOnlyTheGivenRange) {
    uint16_t moves[5] = {1, 2, 3, 4, 5};
    int32_t values[5] = {9, 1, 2, 3, 0};
    CCUtil::SHELL_SORT(moves, values, 1, 4);
    EXPECT_EQ(std::vector<uint16_t>(moves, moves + 5), (std::vector<uint16_t>{1, 4, 3, 2, 5}));
}

TEST(BinarySearch, FindsOrReportsMinusOne) {
    const uint32_t table[6] = {2, 3, 5, 7, 11, 0xFFFFFFF0u};
    EXPECT_EQ(CCUtil::BINARY_SEARCH(2, table, 0, 6), 0);
    EXPECT_EQ(CCUtil::BINARY_SEARCH(7, table, 0, 6), 3);
    EXPECT_EQ(CCUtil::BINARY_SEARCH(0xFFFFFFF0u, table, 0, 6), 5);
    EXPECT_EQ(CCUtil::BINARY_SEARCH(4, table, 0, 6), -1);
    EXPECT_EQ(CCUtil::BINARY_SEARCH(2, table, 1, 6), -1);
    EXPECT_EQ(CCUtil::BINARY_SEARCH(2, table, 0, 0), -1);
}

class SearchTest : public ::testing::Test {
protected:
    uint16_t search(const char* fen, long ms) {
        pos = positionFrom(fen);
        engine->startEngine(pos.get(), ms);
        return engine->getResult();
    }

    std::unique_ptr<CCEngine> engine = std::make_unique<CCEngine>();
    std::unique_ptr<CCGameData> pos;
};

TEST_F(SearchTest, SingleLegalMoveIsReturnedAtOnce) {
    // The red king's only safe square is e0.
    EXPECT_EQ(search("5k3/9/9/9/9/9/9/9/r8/3K5 w", 0), mv("d0e0"));
    EXPECT_EQ(engine->nodeCount(), 0u);
    EXPECT_EQ(engine->completedDepth(), 0);
}

TEST_F(SearchTest, NoLegalMoveGivesZero) {
    EXPECT_EQ(search("5k3/9/9/9/4r4/9/9/9/8r/3K5 w", 1000), 0);
    EXPECT_EQ(search("5k3/9/9/9/9/9/9/9/r8/r2K5 w", 1000), 0);
}

TEST_F(SearchTest, StalemateIsFoundAsAWin) {
    // Once the rook holds the f-file black has no legal move: the pinned
    // advisor cannot leave the file between the kings. Every rook move up
    // the file does it; the first one the move order reaches is kept.
    EXPECT_EQ(search("3ak4/4a4/9/9/9/9/9/9/9/4KR3 w", 100000), mv("f0f6"));
    EXPECT_EQ(engine->lastRootScore(), MATE_VALUE - 1);
}

TEST_F(SearchTest, MateInOneIsFoundAtDepthOne) {
    EXPECT_EQ(search("3k5/R8/9/9/9/9/9/9/9/1R3K3 w", 100000), mv("b0b9"));
    EXPECT_EQ(engine->completedDepth(), 1);
    EXPECT_GT(engine->lastRootScore(), WIN_VALUE);
}

TEST_F(SearchTest, ZeroBudgetStillGivesALegalMove) {
    // Time is up after the first root move, before any iteration completes.
    const uint16_t move = search(kStartFen, 0);
    EXPECT_TRUE(pos->legalMove(move));
    EXPECT_EQ(engine->completedDepth(), 0);
}

TEST_F(SearchTest, LeavesThePositionAsItWas) {
    pos = positionFrom("1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w");
    ASSERT_TRUE(pos->makeMove(mv("i9h9")));
    const std::string fen = fenOf(*pos);
    const uint32_t key = pos->zobristKey;
    const int length = pos->historyLength;
    engine->startEngineToDepth(pos.get(), 4);
    EXPECT_EQ(fenOf(*pos), fen);
    EXPECT_EQ(pos->zobristKey, key);
    EXPECT_EQ(pos->historyLength, length);
    EXPECT_EQ(pos->distance, 0);
}

TEST_F(SearchTest, SameDepthGivesTheSameTree) {
    const char* fen = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w";
    pos = positionFrom(fen);
    engine->startEngineToDepth(pos.get(), 5);
    const uint16_t first = engine->getResult();
    const uint64_t nodes = engine->nodeCount();
    auto other = std::make_unique<CCEngine>();
    auto again = positionFrom(fen);
    other->startEngineToDepth(again.get(), 5);
    EXPECT_EQ(other->getResult(), first);
    EXPECT_EQ(other->nodeCount(), nodes);
    // The same engine, searched again, starts from cleared tables too.
    engine->startEngineToDepth(pos.get(), 5);
    EXPECT_EQ(engine->getResult(), first);
    EXPECT_EQ(engine->nodeCount(), nodes);
}

// Quiescence: nodes counted by searching straight from the position.
uint64_t quiescNodes(const char* fen) {
    auto pos = positionFrom(fen);
    auto engine = std::make_unique<CCEngine>();
    engine->position = pos.get();
    engine->searchQuiesc(-MATE_VALUE, MATE_VALUE);
    return engine->nodeCount();
}

TEST(Quiescence, CaptureOfAnAdvisorFirstIsSearchedAlone) {
    // Rook takes advisor (6) or bishop (6): the list keeps only the first.
    EXPECT_EQ(quiescNodes("a8/4k4/9/9/R7b/9/9/9/9/3K5 w"), 2u);
    // Rook takes knight (26) or cannon (26): both are searched.
    EXPECT_EQ(quiescNodes("n8/4k4/9/9/R7c/9/9/9/9/3K5 w"), 3u);
    // Knight (26) first, then advisor (6): the list ends before the advisor.
    EXPECT_EQ(quiescNodes("n8/4k4/9/9/R7a/9/9/9/9/3K5 w"), 2u);
}

TEST(Quiescence, PawnOnTheOwnHalfEndsTheList) {
    // Rook takes a pawn (16) on red's own half: cut; across the river: kept.
    EXPECT_EQ(quiescNodes("n8/4k4/9/9/9/R7p/9/9/9/3K5 w"), 2u);
    EXPECT_EQ(quiescNodes("n8/4k4/9/9/R7p/9/9/9/9/3K5 w"), 3u);
}

}  // namespace
