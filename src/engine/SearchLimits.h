#pragma once

// What bounds one search, and what it reports while it deepens.
//
// A budget keeps the game's rules: the deepening ends once half of it has
// passed, after five iterations with the same best move, or on a decided
// score. The hard limit, the node limit and the stop flag are read inside
// the tree and unwind it at once; the move kept is the last completed
// iteration's, or the better one the iteration in progress has already
// found. Without a budget and with none of those limits the search deepens
// to maxDepth and never reads the clock, so its tree is always the same.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/RuleSet.h"
#include "engine/Static.h"

// One completed iteration. pv holds pvLength moves from the root; it is only
// valid during the callback.
struct SearchProgress {
    int depth = 0;
    int score = 0;
    uint64_t nodes = 0;
    int64_t elapsedMs = 0;
    const uint16_t* pv = nullptr;
    int pvLength = 0;
};

struct SearchLimits {
    static constexpr long kNone = -1;

    // The game's budget in milliseconds; kNone for a search without one.
    long budgetMs = kNone;
    // Wall-clock milliseconds after which the tree unwinds; kNone for none.
    long hardLimitMs = kNone;
    // Nodes after which the tree unwinds; 0 for no limit.
    uint64_t maxNodes = 0;
    int maxDepth = CCStatic::LIMIT_DEPTH;
    // Set from any thread to end the search at once.
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const SearchProgress&)> onIteration;
    // Each legal root move as an iteration starts on it, numbered from 1.
    std::function<void(uint16_t move, int number)> onRootMove;
    // Root moves the search must not play (UCCI banmoves); the caller keeps
    // the moves alive for the whole search.
    std::span<const uint16_t> bannedMoves;
    // Milliseconds of a monotonic clock; the steady clock when empty. Tests
    // give their own to make time deterministic.
    std::function<int64_t()> clock;
    // The rules that score a repetition inside the tree.
    RuleSet rules = RuleSet::Game;

    // The game's rules for a budget: nothing runs past half of it.
    static SearchLimits forBudget(long ms) {
        SearchLimits limits;
        limits.budgetMs = ms;
        limits.hardLimitMs = ms / 2;
        return limits;
    }
    static SearchLimits toDepth(int depth) {
        SearchLimits limits;
        limits.maxDepth = depth;
        return limits;
    }
};
