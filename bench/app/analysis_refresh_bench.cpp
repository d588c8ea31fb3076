// The analysis board's news as the board hears it: the worker searching
// three lines of a position for a while, the main thread draining its queue
// as the frame loop does. The figures: the longest wait between two pieces
// of news (what the board shows refreshes with each) and between two news
// that brought a deeper or changed line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/Static.h"
#include "game/AnalysisWorker.h"
#include "runtime/TaskQueue.h"

namespace {

// The opening, and a middlegame after the central cannon and both horses.
const char* const kPositions[] = {
    CCStatic::DEFAULT_FEN,
    "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R w",
};

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

bool sameLines(const std::vector<EngineLine>& a, const std::vector<EngineLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].depth != b[k].depth || a[k].moves != b[k].moves) return false;
    return true;
}

// range(0): the position; range(1): how long the board is watched, in ms.
void BM_AnalysisRefresh(benchmark::State& state) {
    double longestQuiet = 0, longestWithoutLine = 0;
    int news = 0, depth = 0;
    for (auto _ : state) {
        AnalysisWorker worker;
        const Clock::time_point start = Clock::now();
        Clock::time_point lastNews = start, lastLine = start;
        std::vector<EngineLine> lines;
        worker.analyse(kPositions[state.range(0)], {}, RuleSet::Game, [&](const AnalysisNews& n) {
            const Clock::time_point now = Clock::now();
            longestQuiet = std::max(longestQuiet, msBetween(lastNews, now));
            lastNews = now;
            ++news;
            depth = std::max(depth, n.depth);
            if (sameLines(n.lines, lines)) return;
            longestWithoutLine = std::max(longestWithoutLine, msBetween(lastLine, now));
            lastLine = now;
            lines = n.lines;
        });
        const auto end = start + std::chrono::milliseconds(state.range(1));
        while (Clock::now() < end) {
            rt::mainThreadQueue().runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        worker.stop();
    }
    state.counters["longest_between_news_ms"] = longestQuiet;
    state.counters["longest_between_lines_ms"] = longestWithoutLine;
    state.counters["news"] = news;
    state.counters["depth"] = depth;
}
BENCHMARK(BM_AnalysisRefresh)
    ->Args({0, 20000})
    ->Args({1, 20000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
