#pragma once

// The search: iterative deepening over a principal-variation alpha-beta
// search with a two-way transposition table, null-move pruning with
// verification, check and single-reply extensions, history and killer
// ordering through a staged move picker, and a quiescence search over a cut
// list of captures. Every search starts from empty tables, so the tree of a
// given position and depth is always the same.

#include <cstdint>
#include <memory>

#include "engine/GameData.h"
#include "engine/HashTable.h"
#include "engine/Static.h"

class CCEngine {
public:
    CCEngine();
    CCEngine(const CCEngine&) = delete;
    CCEngine& operator=(const CCEngine&) = delete;

    // Destroys an engine created with new.
    void recycle() { delete this; }

    // Searches for at most about half of ms: the time is tested between root
    // moves and between iterations only.
    void startEngine(CCGameData* pos, long ms);
    void search(long ms);
    // The same iterations without a clock: deepens to depth unless the
    // result is settled earlier (a single legal move, a decided score, or
    // every other root move lost). The budget rules of search (time and the
    // stability of the best move) do not apply.
    void startEngineToDepth(CCGameData* pos, int depth);
    void searchToDepth(int depth);
    uint16_t getResult() const { return mvResult; }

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
    uint64_t nodeCount() const { return nodes; }
    int completedDepth() const { return lastDepth; }
    int lastRootScore() const { return lastScore; }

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
    bool timeIsUp() const;

    bool timed = true;
    uint64_t nodes = 0;
    int lastDepth = 0;
    int lastScore = 0;
};
