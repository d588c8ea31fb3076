// The review of a 100-move game at the tool's and the game's default budget
// (300 ms a position, at most half of it searched), on one core: the whole
// review and the wait for the first graded move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/GameReview.h"
#include "engine/Static.h"

namespace {

constexpr int kPlies = 100;

// Both sides searching to depth 3, the same game every run; with
// randomEvery > 0 every such ply is a random legal move instead, which
// leaves pieces hanging and keeps the review's searches from settling early.
std::vector<uint16_t> shallowGame(int randomEvery) {
    auto engine = std::make_unique<CCEngine>();
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(CCStatic::DEFAULT_FEN);
    std::mt19937 random(7);
    std::vector<uint16_t> game;
    while (static_cast<int>(game.size()) < kPlies) {
        const std::vector<uint16_t> moves = legalMoves(*pos);
        if (moves.empty()) break;
        const int ply = static_cast<int>(game.size()) + 1;
        uint16_t move = moves[random() % moves.size()];
        if (randomEvery == 0 || ply % randomEvery != 0) {
            engine->startEngineToDepth(pos.get(), 3);
            move = engine->getResult();
        }
        pos->makeMove(move);
        game.push_back(move);
    }
    return game;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// range(0): every how many plies a random move is played, 0 for none.
void BM_ReviewGame(benchmark::State& state) {
    const std::vector<uint16_t> game = shallowGame(static_cast<int>(state.range(0)));
    auto engine = std::make_unique<CCEngine>();
    double firstGrade = 0;
    double slowestPosition = 0;
    for (auto _ : state) {
        GameReview review(CCStatic::DEFAULT_FEN, game);
        const auto start = std::chrono::steady_clock::now();
        while (!review.finished()) {
            const auto before = std::chrono::steady_clock::now();
            const auto graded = review.analyseNext(*engine, ReviewLimits{});
            slowestPosition = std::max(slowestPosition, secondsSince(before));
            if (graded && graded->ply == 1) firstGrade = secondsSince(start);
        }
    }
    state.counters["plies"] = static_cast<double>(game.size());
    state.counters["first_grade_s"] = firstGrade;
    state.counters["slowest_position_s"] = slowestPosition;
}
BENCHMARK(BM_ReviewGame)->Arg(0)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
