#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/AnalysisLines.h"
#include "game/AnalysisWorker.h"
#include "runtime/TaskQueue.h"

namespace {

SearchProgress report(int line, int depth, int score, const std::vector<uint16_t>& pv) {
    SearchProgress progress;
    progress.line = line;
    progress.depth = depth;
    progress.score = score;
    progress.pv = pv.data();
    progress.pvLength = static_cast<int>(pv.size());
    return progress;
}

const std::vector<uint16_t> kCentreCannon = {iccsToMove("h2e2")};
const std::vector<uint16_t> kElephant = {iccsToMove("c0e2")};
const std::vector<uint16_t> kHorse = {iccsToMove("b0c2")};

TEST(LineCollector, KeepsEachLinesLatestReportFromRedsSide) {
    LineCollector red(true, 44);
    ASSERT_TRUE(red.take(report(1, 1, 30, kCentreCannon)));
    ASSERT_TRUE(red.take(report(2, 1, 20, kElephant)));
    EXPECT_EQ(red.settledDepth(), 0) << "the third line has not come yet";
    ASSERT_TRUE(red.take(report(3, 1, 10, kHorse)));
    EXPECT_EQ(red.settledDepth(), 1);
    // The next iteration's first line alone: the others keep depth 1.
    ASSERT_TRUE(red.take(report(1, 2, 25, kElephant)));
    EXPECT_EQ(red.settledDepth(), 1);
    EXPECT_EQ(red.redEvaluation(), 25);
    EXPECT_EQ(red.lines()[0].moves, kElephant);
    EXPECT_EQ(red.lines()[2].depth, 1);

    // Black to move: a score good for black is bad for red.
    LineCollector black(false, 44);
    ASSERT_TRUE(black.take(report(1, 1, 40, kHorse)));
    EXPECT_EQ(black.redEvaluation(), -40);
}

TEST(LineCollector, IgnoresReportsItCannotPlace) {
    // Two legal moves: a third line never comes, and two lines settle.
    LineCollector collector(true, 2);
    EXPECT_FALSE(collector.take(report(3, 1, 0, kHorse)));
    EXPECT_FALSE(collector.take(report(2, 1, 0, kHorse))) << "a line before the first";
    EXPECT_FALSE(collector.take(report(1, 1, 0, {})));
    ASSERT_TRUE(collector.take(report(1, 1, 5, kHorse)));
    ASSERT_TRUE(collector.take(report(2, 1, 3, kElephant)));
    EXPECT_EQ(collector.settledDepth(), 1);
    EXPECT_EQ(LineCollector(true, 0).settledDepth(), 0);
}

// What the headless frame does before it runs the queue.
void nextFrame() {
    rt::mainThreadQueue().awaitExpected();
    rt::mainThreadQueue().runPending();
}

// Red's chariot on a0 can take black's loose horse on a3.
constexpr const char* kLooseHorseFen = "2bak4/4a4/9/9/9/9/n8/9/4A4/R3K4 w";

TEST(AnalysisWorker, TheFirstNewsHasThreeRankedLinesDeepEnough) {
    AnalysisWorker worker;
    std::vector<AnalysisNews> heard;
    worker.analyse(kLooseHorseFen, {}, RuleSet::Game,
                   [&heard](const AnalysisNews& news) { heard.push_back(news); });
    EXPECT_TRUE(worker.isSearching());
    nextFrame();
    ASSERT_FALSE(heard.empty());
    const AnalysisNews& last = heard.back();
    ASSERT_EQ(last.lines.size(), 3u);
    EXPECT_GE(last.depth, AnalysisWorker::kFirstDepth);
    EXPECT_EQ(moveToIccs(last.lines[0].moves.front()), "a0a3");
    EXPECT_GT(last.lines[0].redScore, 60) << "a horse up";
    std::set<uint16_t> firstMoves;
    for (const EngineLine& line : last.lines) firstMoves.insert(line.moves.front());
    EXPECT_EQ(firstMoves.size(), 3u) << "each line starts with another move";
    worker.stop();
    EXPECT_FALSE(worker.isSearching());
}

TEST(AnalysisWorker, NothingOfAStoppedSearchIsHeard) {
    AnalysisWorker worker;
    int heard = 0;
    worker.analyse(kLooseHorseFen, {}, RuleSet::Game, [&heard](const AnalysisNews&) { ++heard; });
    worker.stop();
    nextFrame();
    rt::mainThreadQueue().runPending();
    EXPECT_EQ(heard, 0);

    // A new position replaces the one in hand: only its news comes.
    std::vector<int> plies;
    worker.analyse(kLooseHorseFen, {}, RuleSet::Game,
                   [&plies](const AnalysisNews&) { plies.push_back(0); });
    worker.analyse(kLooseHorseFen, {iccsToMove("a0a3")}, RuleSet::Game,
                   [&plies](const AnalysisNews& news) {
                       if (!news.lines.empty()) plies.push_back(1);
                   });
    nextFrame();
    ASSERT_FALSE(plies.empty());
    EXPECT_TRUE(std::all_of(plies.begin(), plies.end(), [](int p) { return p == 1; }));
}

TEST(AnalysisWorker, AMatedSideEndsTheSearchWithoutLines) {
    AnalysisWorker worker;
    std::vector<AnalysisNews> heard;
    worker.analyse("3k4R/R8/9/9/9/9/9/9/9/4K4 b", {}, RuleSet::Game,
                   [&heard](const AnalysisNews& news) { heard.push_back(news); });
    nextFrame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].finished);
    EXPECT_TRUE(heard[0].lines.empty());
    EXPECT_FALSE(worker.isSearching());
}

}  // namespace
