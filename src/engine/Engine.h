#pragma once

// The search: iterative deepening over a principal-variation alpha-beta
// search with a two-way transposition table, null-move pruning with
// verification, check and single-reply extensions, late-move reductions,
// captures by victim and attacker then history and killer ordering through
// a staged move picker, and a quiescence search over a cut list of captures. Every search starts
// from empty tables, so the tree of a given position and depth is always the same.

#include <cstdint>
#include <memory>

#include "engine/GameData.h"
#include "engine/HashTable.h"
#include "engine/SearchLimits.h"
#include "engine/Static.h"

class CCEngine {
public:
    CCEngine();
    CCEngine(const CCEngine&) = delete;
    CCEngine& operator=(const CCEngine&) = delete;

    // Destroys an engine created with new.
    void recycle() { delete this; }

    // Every search ends once a limit is reached; see SearchLimits.
    void startEngine(CCGameData* pos, const SearchLimits& limits);
    void search(const SearchLimits& limits);
    // The game's budget: at most half of ms, the clock read inside the tree.
    void startEngine(CCGameData* pos, long ms);
    void search(long ms);
    // The same iterations without a clock: deepens to depth whatever it
    // finds, so that a shorter mate or a refutation can still come up.
    void startEngineToDepth(CCGameData* pos, int depth);
    void searchToDepth(int depth);
    uint16_t getResult() const { return mvResult; }

    // Late-move reductions: from this depth on, quiet moves after the first
    // LMR_MOVES are searched a ply shallower first.
    static constexpr int LMR_DEPTH = 3;
    static constexpr int LMR_MOVES = 3;

    // Nodes between two readings of the limits inside the tree.
    static constexpr uint64_t kPollNodes = 4096;

    int searchRoot(int depth);
    int searchFull(int alpha, int beta, int depth, bool noNull);
    int searchQuiesc(int alpha, int beta);
    bool searchUnique(int beta, int depth);

    // -MATE_VALUE when the table holds no usable value; hashMove gets the
    // stored move whenever the position is found.
    int probeHash(int alpha, int beta, int depth, uint16_t* hashMove);
    void recordHash(int depth, int flag, int value, uint16_t mv);

    void saveHistoryKiller(uint16_t mv, int depth, int distance);
    void clearHistoryKiller();

    // Figures of the last search, for the command-line tool and benchmarks.
    // The depth and score are those of the last completed iteration.
    uint64_t nodeCount() const { return nodes; }
    int completedDepth() const { return lastDepth; }
    int lastRootScore() const { return lastScore; }
    // True when a hard limit, the node limit or the stop flag cut the tree.
    bool wasInterrupted() const { return aborted; }

    CCHashTable hashTable;
    CCGameData* position = nullptr;
    uint16_t mvResult = 0;
    std::unique_ptr<int32_t[]> history;
    uint16_t killers[CCStatic::LIMIT_DEPTH][2];
    uint16_t moveLists[CCStatic::LIMIT_DEPTH][CCStatic::MAX_GEN_MOVES];
    int32_t sortValues[CCStatic::MAX_GEN_MOVES];
    int64_t timeLimit = 0;
    int64_t searchStart = 0;

private:
    void deepen(int maxDepth);
    // Counts the legal root moves the caller allows; the last one goes to mvResult.
    int countRootMoves();
    // One iteration over every line asked for; false when a limit cut it.
    bool searchLines(int depth);
    // The budget's rules apply: a clock was given and the search is not pondering.
    bool settles() const;
    bool foundMateInMoves(int score) const;
    // The move played always heads the last report, with the best score known for it.
    void reportPlayedMove();
    int rootNoiseOf(uint16_t mv) const;
    int hashPermille() const;
    void waitOutBudget() const;
    int64_t now() const;
    int64_t elapsed() const;
    bool timeIsUp() const;
    bool stopRequested() const;
    // A root move the caller excluded; the tree below the root is untouched.
    bool isBanned(uint16_t mv) const;
    bool pollLimits();
    // The score of a repeated position under the rules of the search.
    int repetitionValue(int8_t status);
    void updatePv(int ply, uint16_t mv);
    void reportIteration(int depth, int score, int line) const;

    SearchLimits limits;
    bool timed = true;
    bool usesClock = false;
    // Set when a limit cut the tree: every node returns at once, unmaking
    // its move, and no value of the cut tree is stored or played.
    bool aborted = false;
    bool iterationComplete = false;
    // The answer was forced or decided: a single legal move, none, or a
    // mate or ruling found.
    bool settled = false;
    uint64_t nextPoll = 0;
    uint64_t nodes = 0;
    int lastDepth = 0;
    int lastScore = 0;
    int selDepth = 0;
    // The first move of the last report, and what the cut iteration knows.
    uint16_t reportedMove = 0;
    int partialScore = 0;
    bool partialFound = false;
    // Root moves ranked by earlier lines of the current iteration.
    uint16_t excluded[CCStatic::MAX_GEN_MOVES] = {};
    int excludedCount = 0;
    // Each line's move of the previous iteration, searched first by the next.
    uint16_t lineMoves[CCStatic::MAX_GEN_MOVES] = {};
    // Triangular principal variation: row ply holds the line from ply on.
    uint16_t pvTable[CCStatic::LIMIT_DEPTH + 1][CCStatic::LIMIT_DEPTH + 1] = {};
    int pvLength[CCStatic::LIMIT_DEPTH + 1] = {};
};
