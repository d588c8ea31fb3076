#include "engine/Bench.h"

#include <array>
#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameData.h"

namespace {

// Openings, tactical middlegames with checks and cannon screens, black to
// move, and an endgame.
constexpr std::array<BenchPosition, 6> kPositions = {{
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 8},
    {"rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w", 8},
    {"r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R b", 8},
    {"1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w", 8},
    {"4kcP1N/8n/3rb4/9/9/9/9/3p1A3/4K4/5CB2 w", 8},
    {"3aka3/9/4b4/9/9/9/9/9/4A4/3AK1R2 w", 8},
}};

}  // namespace

std::span<const BenchPosition> benchPositions() {
    return kPositions;
}

BenchResult runBench(RuleSet rules) {
    auto engine = std::make_unique<CCEngine>();
    auto position = std::make_unique<CCGameData>();
    BenchResult result;
    const auto start = std::chrono::steady_clock::now();
    for (const BenchPosition& entry : kPositions) {
        position->setupNew(entry.fen);
        SearchLimits limits = SearchLimits::toDepth(entry.depth);
        limits.rules = rules;
        engine->startEngine(position.get(), limits);
        result.lines.push_back({entry.fen, entry.depth, engine->nodeCount(), engine->getResult()});
        result.nodes += engine->nodeCount();
    }
    result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    return result;
}
