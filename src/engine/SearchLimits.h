#pragma once

// What bounds one search, and what it reports while it deepens.
//
// A budget keeps the game's rules: the deepening ends once half of it has
// passed. Only a search with a budget answers early, and only when the
// answer is settled: a single legal move, a decided score, or every other
// root move lost. A search to a depth, a node count, an infinite one and a
// ponder search go to their limit whatever they find. The hard limit, the
// node limit and the stop flag are read inside the tree and unwind it at
// once; the move kept is the last completed iteration's, or the better one
// the iteration in progress has already found. Without a budget and with
// none of those limits the search deepens to maxDepth and never reads the
// clock, so its tree is always the same.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/RuleSet.h"
#include "engine/Static.h"

// One completed iteration, or one line of it when several are asked for.
// pv holds pvLength moves from the root; it is only valid during the
// callback. The last report before the search returns always has the move
// played as the first move of its line (depth 0 and no line when the side to
// move has no legal move).
struct SearchProgress {
    int depth = 0;
    // The deepest ply any node of the search reached so far.
    int selDepth = 0;
    // 1 for the best line, k for the k-th best of a multi-line search.
    int line = 1;
    int score = 0;
    // Per mille of the table's sampled entries in use.
    int hashPermille = 0;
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
    // Ends the search once a mate in at most this many moves is found; 0 for none.
    int mateInMoves = 0;
    // How many best root moves each iteration ranks, each with its own line.
    int lines = 1;
    // A weaker player's root: each root move's score gets a bonus of up to
    // this many points, drawn from noiseSeed and the move, so that it now and
    // then prefers a slightly worse move. Lost moves stay lost.
    int rootNoise = 0;
    uint32_t noiseSeed = 0;
    // A search on a budget that ends before half of it (a level's depth
    // reached) waits for that half, unless its answer was forced or decided.
    bool paceToBudget = false;
    // Set from any thread to end the search at once.
    const std::atomic<bool>* stop = nullptr;
    // While it reads true the search ignores its budget and never answers
    // early: it ponders until the flag clears or the search is stopped.
    const std::atomic<bool>* pondering = nullptr;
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
