// The search on the bench positions (the same list and depths as
// `xiangqi-engine bench`), and the cost of judging one move of a long game.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/Bench.h"
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Interface.h"

namespace {

// All bench positions to depth 8: the time is the time to depth 8.
void BM_SearchBenchPositions(benchmark::State& state) {
    BenchResult result;
    for (auto _ : state) result = runBench();
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["nodes/s"] = benchmark::Counter(
        static_cast<double>(result.nodes) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchBenchPositions)->Unit(benchmark::kMillisecond);

// One bench position to its depth, with fresh tables each time.
void BM_SearchOnePosition(benchmark::State& state) {
    const BenchPosition& entry = benchPositions()[static_cast<size_t>(state.range(0))];
    auto engine = std::make_unique<CCEngine>();
    auto pos = std::make_unique<CCGameData>();
    uint64_t nodes = 0;
    for (auto _ : state) {
        pos->setupNew(entry.fen);
        engine->startEngineToDepth(pos.get(), entry.depth);
        nodes = engine->nodeCount();
    }
    state.SetLabel(entry.fen);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchOnePosition)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A game of 200 plies: random legal moves from the opening, with a fixed
// seed, retried until a game lasts that long.
std::vector<uint16_t> randomGame(int plies) {
    for (unsigned seed = 1;; ++seed) {
        std::mt19937 random(seed);
        auto pos = std::make_unique<CCGameData>();
        pos->setupNew(CCStatic::DEFAULT_FEN);
        std::vector<uint16_t> game;
        while (static_cast<int>(game.size()) < plies) {
            uint16_t moves[CCStatic::MAX_GEN_MOVES];
            std::vector<uint16_t> legal;
            const int count = pos->genMoves(moves);
            for (int i = 0; i < count; ++i) {
                if (!pos->makeMove(moves[i])) continue;
                pos->undoMakeMove();
                legal.push_back(moves[i]);
            }
            if (legal.empty()) break;
            const uint16_t move = legal[random() % legal.size()];
            pos->makeMove(move);
            game.push_back(move);
        }
        if (static_cast<int>(game.size()) == plies) return game;
    }
}

// The rook shuffle of the opening repeated: no capture ends the stretch, so
// the repetition test walks back over the whole game.
std::vector<uint16_t> quietShuffle(int plies) {
    const uint16_t cycle[4] = {0xB3C3, 0x4333, 0xC3B3, 0x3343};  // a0a1 a9a8 a1a0 a8a9
    std::vector<uint16_t> game;
    for (int i = 0; i < plies; ++i) game.push_back(cycle[i % 4]);
    return game;
}

void judgeAfter(benchmark::State& state, const std::vector<uint16_t>& played, uint16_t move) {
    const auto* fen = reinterpret_cast<const unsigned char*>(CCStatic::DEFAULT_FEN);
    CE_Create();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CE_MakeMove(fen, played.data(), static_cast<int>(played.size()), move));
    }
    CE_Recycle();
}

void BM_MakeMoveAfter200RandomPlies(benchmark::State& state) {
    std::vector<uint16_t> game = randomGame(201);
    const uint16_t last = game.back();
    game.pop_back();
    judgeAfter(state, game, last);
}
BENCHMARK(BM_MakeMoveAfter200RandomPlies);

void BM_MakeMoveAfter200QuietPlies(benchmark::State& state) {
    judgeAfter(state, quietShuffle(200), 0xA5C4);  // b0c2
}
BENCHMARK(BM_MakeMoveAfter200QuietPlies);

}  // namespace
