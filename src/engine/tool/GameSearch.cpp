#include "engine/tool/GameSearch.h"

#include <chrono>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameData.h"

namespace {

void replay(CCGameData& pos, const std::vector<uint16_t>& moves) {
    for (const uint16_t move : moves) {
        if (pos.legalMove(move)) pos.makeMove(move);
    }
}

// The same game always gets the same choice from a weaker level.
uint32_t seedOf(const std::string& fen, const std::vector<uint16_t>& moves) {
    uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(fen));
    for (const uint16_t move : moves) seed = seed * 31 + move;
    return seed;
}

}  // namespace

SearchReport searchGame(CCEngine& engine, const std::string& fen,
                        const std::vector<uint16_t>& moves, const SearchLimit& limit) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen.c_str());
    replay(*pos, moves);
    const auto start = std::chrono::steady_clock::now();
    if (limit.depth > 0) {
        engine.startEngineToDepth(pos.get(), limit.depth);
    } else {
        SearchLimits limits = levelLimits(limit.level, limit.milliseconds, seedOf(fen, moves));
        // The command line wants the move as soon as it is known.
        limits.paceToBudget = false;
        engine.startEngine(pos.get(), limits);
    }
    SearchReport report;
    report.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    report.move = engine.getResult();
    report.depth = engine.completedDepth();
    report.score = engine.lastRootScore();
    report.nodes = engine.nodeCount();
    engine.position = nullptr;
    return report;
}
