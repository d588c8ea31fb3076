// Legal-move perft from the standard opening: every move is generated,
// made (with its attack tests) and taken back, leaves included.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameData.h"
#include "engine/Perft.h"

namespace {

void BM_PerftOpening(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(CCStatic::DEFAULT_FEN);
    const int depth = static_cast<int>(state.range(0));
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = perft(*pos, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftOpening)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftOpening)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pieces of the generator and the attack test on a busy middlegame.
constexpr const char* kMiddlegame =
    "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w";

void BM_GenMovesAll(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    for (auto _ : state) benchmark::DoNotOptimize(pos->genMoves(moves));
}
BENCHMARK(BM_GenMovesAll);

void BM_GenMovesCaptures(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    int32_t scores[CCStatic::MAX_GEN_MOVES];
    for (auto _ : state) benchmark::DoNotOptimize(pos->genMoves(moves, scores));
}
BENCHMARK(BM_GenMovesCaptures);

void BM_Checked(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    for (auto _ : state) benchmark::DoNotOptimize(pos->checked());
}
BENCHMARK(BM_Checked);

void BM_MakeUndoAllMoves(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    const int count = pos->genMoves(moves);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            if (pos->makeMove(moves[i])) pos->undoMakeMove();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeUndoAllMoves);

}  // namespace
