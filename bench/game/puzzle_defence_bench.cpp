// Black's first reply in the senior ladder's longest puzzles, as the game
// chooses it on the engine's thread: every legal reply proven for red's
// shortest mate after it, within the node budget of the ladder's 800 ms.
// "proven" is 1 when the proofs reached (the longest defence is played),
// 0 when the budget ran out first (the engine's search follows, in the
// other half of the budget).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/GameData.h"
#include "engine/ProvenLine.h"
#include "engine/Static.h"
#include "game/GameMode.h"
#include "game/PuzzleProof.h"
#include "game/StartingPositions.h"

namespace {

constexpr int kLongestEntries = 8;

// The senior entries with the longest recorded mates, longest first.
std::vector<int> longestEntries() {
    std::vector<int> entries(kInitEndgameSenior - 1);
    std::iota(entries.begin(), entries.end(), 0);
    std::stable_sort(entries.begin(), entries.end(), [](int a, int b) {
        return kSeniorMates[a].redMoves > kSeniorMates[b].redMoves;
    });
    entries.resize(kLongestEntries);
    return entries;
}

// range(0): the place of the entry among the longest.
void BM_FirstBlackReply(benchmark::State& state) {
    const int entry = longestEntries()[static_cast<size_t>(state.range(0))];
    const long budgetMs = CCStatic::MAX_SEARCH_TIME[maxSearchTimeIndex(kModeEndGameSenior)];
    MateProver prover(kPuzzleProofHashBits);
    CCGameData pos;
    pos.setupNew(kendfens_seniors[entry]);
    // Red's first move as the proven hint plays it, found without a budget.
    ProofReach redReach = puzzleProofReach(kModeEndGameSenior, entry, 0, budgetMs);
    redReach.nodeBudget = 100000000;
    const uint16_t red = provenWinningMove(prover, pos, redReach).move;
    if (red == 0 || !pos.makeMove(red)) {
        state.SkipWithError("no proven first move");
        return;
    }
    const ProofReach reach = puzzleProofReach(kModeEndGameSenior, entry, 1, budgetMs);
    ProvenMove reply;
    for (auto _ : state) {
        reply = longestDefence(prover, pos, reach);
        benchmark::DoNotOptimize(reply);
    }
    state.counters["entry"] = entry;
    state.counters["record"] = kSeniorMates[entry].redMoves;
    state.counters["proven"] = reply.move != 0;
}
BENCHMARK(BM_FirstBlackReply)->DenseRange(0, kLongestEntries - 1)->Unit(benchmark::kMillisecond);

}  // namespace
