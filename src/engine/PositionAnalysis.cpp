#include "engine/PositionAnalysis.h"

#include <algorithm>

#include "engine/DecidedScore.h"
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/SearchLimits.h"
#include "engine/Static.h"

namespace {

// Forced replies followed at most this far; past it the evaluation stands.
constexpr int kForcedPlies = 8;

PositionAnalysis terminalAnalysis() {
    PositionAnalysis analysis;
    analysis.scoreByDepth = {-CCStatic::MATE_VALUE};
    return analysis;
}

PositionAnalysis staticAnalysis(const CCGameData& pos, uint16_t move) {
    PositionAnalysis analysis;
    analysis.scoreByDepth = {pos.evaluate()};
    analysis.bestMove = move;
    analysis.line = {move};
    return analysis;
}

// The position before a forced move, scored from the one after it.
PositionAnalysis beforeForcedMove(uint16_t move, const PositionAnalysis& after) {
    PositionAnalysis analysis;
    analysis.firstDepth = after.firstDepth + 1;
    analysis.scoreByDepth.assign(after.scoreByDepth.size() + 1, 0);
    for (int depth = after.firstDepth; depth <= after.deepestDepth(); ++depth)
        analysis.scoreByDepth[depth + 1] = decided_score::fromParent(after.scoreByDepth[depth]);
    analysis.bestMove = move;
    analysis.line = {move};
    analysis.line.insert(analysis.line.end(), after.line.begin(), after.line.end());
    return analysis;
}

SearchLimits searchLimits(const ReviewLimits& limits) {
    SearchLimits search = limits.depth > 0 ? SearchLimits::toDepth(limits.depth)
                                           : SearchLimits::forBudget(limits.budgetMs);
    search.stop = limits.stop;
    return search;
}

PositionAnalysis searchedAnalysis(CCEngine& engine, CCGameData& pos, const ReviewLimits& limits) {
    PositionAnalysis analysis;
    analysis.firstDepth = 1;
    analysis.scoreByDepth = {0};
    SearchLimits search = searchLimits(limits);
    search.onIteration = [&analysis](const SearchProgress& progress) {
        analysis.scoreByDepth.resize(static_cast<size_t>(progress.depth) + 1, progress.score);
        analysis.scoreByDepth[static_cast<size_t>(progress.depth)] = progress.score;
        analysis.line.assign(progress.pv, progress.pv + progress.pvLength);
    };
    engine.startEngine(&pos, search);
    engine.position = nullptr;
    analysis.bestMove = engine.getResult();
    // Cut before its first iteration (only a stop does that).
    if (analysis.deepestDepth() < 1) return staticAnalysis(pos, analysis.bestMove);
    if (analysis.line.empty() || analysis.line.front() != analysis.bestMove)
        analysis.line = {analysis.bestMove};
    return analysis;
}

PositionAnalysis analyse(CCEngine& engine, CCGameData& pos, const ReviewLimits& limits,
                         int forcedPlies) {
    const std::vector<uint16_t> moves = legalMoves(pos);
    if (moves.empty()) return terminalAnalysis();
    if (moves.size() > 1) return searchedAnalysis(engine, pos, limits);
    // The history holds a search beyond the game, but no further moves.
    const bool room = pos.historyLength + 1 + CCStatic::LIMIT_DEPTH <= CCStatic::MAX_MOVES;
    if (!room || forcedPlies >= kForcedPlies) return staticAnalysis(pos, moves.front());
    pos.makeMove(moves.front());
    const PositionAnalysis after = analyse(engine, pos, limits, forcedPlies + 1);
    pos.undoMakeMove();
    return beforeForcedMove(moves.front(), after);
}

}  // namespace

int PositionAnalysis::scoreAt(int depth) const {
    return scoreByDepth[static_cast<size_t>(std::clamp(depth, firstDepth, deepestDepth()))];
}

PositionAnalysis analysePosition(CCEngine& engine, CCGameData& pos, const ReviewLimits& limits) {
    return analyse(engine, pos, limits, 0);
}
