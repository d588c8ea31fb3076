#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/SortItem.h"
#include "engine/Util.h"

using namespace CCStatic;

namespace {

// Wall-clock milliseconds. A clock set backwards makes the unsigned elapsed
// time huge, which stops the search rather than letting it run on.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

CCEngine::CCEngine() : history(new int32_t[HISTORY_SIZE]) {
    std::memset(history.get(), 0, sizeof(int32_t) * HISTORY_SIZE);
    std::memset(killers, 0, sizeof(killers));
    std::memset(moveLists, 0, sizeof(moveLists));
    std::memset(sortValues, 0, sizeof(sortValues));
}

void CCEngine::startEngine(CCGameData* pos, long ms) {
    position = pos;
    search(ms);
}

void CCEngine::search(long ms) {
    timed = true;
    timeLimit = ms;
    deepen(LIMIT_DEPTH);
}

void CCEngine::startEngineToDepth(CCGameData* pos, int depth) {
    position = pos;
    searchToDepth(depth);
}

void CCEngine::searchToDepth(int depth) {
    timed = false;
    timeLimit = 0;
    deepen(std::clamp(depth, 1, LIMIT_DEPTH));
}

bool CCEngine::timeIsUp() const {
    if (!timed) return false;
    return static_cast<uint64_t>(nowMs() - searchStart) >= static_cast<uint64_t>(timeLimit / 2);
}

void CCEngine::deepen(int maxDepth) {
    // Step 1. The current position becomes the root of all distance-relative scores.
    searchStart = nowMs();
    position->distance = 0;
    nodes = 0;
    lastDepth = 0;
    lastScore = 0;

    // Step 2. A single legal move is played at once.
    uint16_t rootMoves[MAX_GEN_MOVES];
    const int total = position->genMoves(rootMoves);
    int legal = 0;
    for (int i = 0; i < total; ++i) {
        if (!position->makeMove(rootMoves[i])) continue;
        position->undoMakeMove();
        mvResult = rootMoves[i];
        ++legal;
    }
    if (legal == 1) return;

    // Step 3. Deepen from empty tables.
    clearHistoryKiller();
    uint16_t previous = 0;
    int stable = 0;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const int v = searchRoot(depth);
        lastDepth = depth;
        lastScore = v;
        stable = mvResult == previous ? stable + 1 : 1;
        previous = mvResult;
        if (timed && stable >= 5) break;
        if (timeIsUp()) break;
        if (v > WIN_VALUE || v < -WIN_VALUE) break;
        if (!timed && depth == maxDepth) break;
        if (searchUnique(1 - WIN_VALUE, depth)) break;
    }
}

int CCEngine::searchRoot(int depth) {
    CCGameData& pos = *position;
    int best = -MATE_VALUE;
    if (depth == 1) probeHash(-MATE_VALUE, MATE_VALUE, 1, &mvResult);
    CCSortItem sort(mvResult, this);
    while (const uint16_t mv = sort.next()) {
        if (pos.makeMove(mv)) {
            const int newDepth = pos.inCheck() ? depth : depth - 1;
            int v;
            bool improves = true;
            if (best == -MATE_VALUE) {
                v = -searchFull(-MATE_VALUE, MATE_VALUE, newDepth, true);
            } else {
                v = -searchFull(-best - 1, -best, newDepth, false);
                if (v > best) {
                    v = -searchFull(-MATE_VALUE, -best, newDepth, true);
                } else {
                    improves = false;
                }
            }
            pos.undoMakeMove();
            if (improves && v > best) {
                mvResult = mv;
                // Among moves that all draw, the last one searched wins.
                const bool drawn = v > -WIN_VALUE && v < WIN_VALUE && v == pos.drawValue();
                best = drawn ? v - 1 : v;
            }
        }
        if (timeIsUp()) return best;
    }
    recordHash(depth, HASH_PV, best, mvResult);
    saveHistoryKiller(mvResult, depth, 0);
    return best;
}

int CCEngine::searchFull(int alpha, int beta, int depth, bool noNull) {
    CCGameData& pos = *position;
    // Step 1. Horizon.
    if (depth <= 0) return searchQuiesc(alpha, beta);
    ++nodes;
    // Step 2. Mate-distance bound, repetition, and the deepest ply.
    int v = pos.mateValue();
    if (v >= beta) return v;
    const int8_t rep = pos.repStatus(1);
    if (rep > 0) return pos.repValue(rep);
    if (pos.distance == LIMIT_DEPTH) return pos.evaluate();
    // Step 3. Transposition table.
    uint16_t hashMove = 0;
    v = probeHash(alpha, beta, depth, &hashMove);
    if (v > -MATE_VALUE) return v;
    // Step 4. Null move, verified unless the side to move has plenty of material.
    if (!noNull && !pos.inCheck() && pos.nullOkey()) {
        pos.nullMove();
        v = -searchFull(-beta, 1 - beta, depth - NULL_DEPTH - 1, true);
        pos.undoNullMove();
        if (v >= beta &&
            (pos.nullSafe() || searchFull(beta - 1, beta, depth - NULL_DEPTH, true) >= beta)) {
            return v;
        }
    }
    // Step 5. The moves, principal variation first, the others with a null window.
    int flag = HASH_ALPHA;
    int best = -MATE_VALUE;
    uint16_t bestMove = 0;
    CCSortItem sort(hashMove, this);
    while (const uint16_t mv = sort.next()) {
        if (!pos.makeMove(mv)) continue;
        hashTable.prefetch(pos.zobristKey);
        const int newDepth = pos.inCheck() || sort.single ? depth : depth - 1;
        if (best == -MATE_VALUE) {
            v = -searchFull(-beta, -alpha, newDepth, false);
        } else {
            v = -searchFull(-alpha - 1, -alpha, newDepth, false);
            if (v > alpha && v < beta) v = -searchFull(-beta, -alpha, newDepth, false);
        }
        pos.undoMakeMove();
        if (v > best) {
            if (v >= beta) {
                recordHash(depth, HASH_BETA, v, mv);
                saveHistoryKiller(mv, depth, pos.distance);
                return v;
            }
            best = v;
            if (v > alpha) {
                alpha = v;
                bestMove = mv;
                flag = HASH_PV;
            }
        }
    }
    // Step 6. No legal move: mated or stalemated, both lost.
    if (best == -MATE_VALUE) return pos.mateValue();
    recordHash(depth, flag, best, bestMove);
    if (bestMove != 0) saveHistoryKiller(bestMove, depth, pos.distance);
    return best;
}

int CCEngine::searchQuiesc(int alpha, int beta) {
    CCGameData& pos = *position;
    ++nodes;
    // Step 1. Mate-distance bound, repetition, and the deepest ply.
    int v = pos.mateValue();
    if (v >= beta) return v;
    const int8_t rep = pos.repStatus(1);
    if (rep != 0) return pos.repValue(rep);
    if (pos.distance == LIMIT_DEPTH) return pos.evaluate();

    uint16_t* moves = moveLists[pos.distance];
    int best = -MATE_VALUE;
    int count;
    if (pos.inCheck()) {
        // Step 2a. In check every reply is searched, by history score.
        count = pos.genMoves(moves);
        for (int i = 0; i < count; ++i) sortValues[i] = history[moves[i]];
        CCUtil::SHELL_SORT(moves, sortValues, 0, count);
    } else {
        // Step 2b. Stand pat, then the captures by their ordering score.
        v = pos.evaluate();
        if (v >= beta) return v;
        best = v;
        alpha = std::max(alpha, v);
        count = pos.genMoves(moves, sortValues);
        CCUtil::SHELL_SORT(moves, sortValues, 0, count);
        if (count == 0) return best;
        // Step 3. Cut the list before the first capture of an advisor or a
        // bishop, or of a pawn on the home half; such a first capture stays alone.
        for (int i = 0; i < count; ++i) {
            const int score = sortValues[i];
            if (score <= 9 || (score <= 19 && HOME_HALF(DST(moves[i]), pos.side))) {
                count = i == 0 ? 1 : i;
                break;
            }
        }
    }
    // Step 4. The moves.
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        v = -searchQuiesc(-beta, -alpha);
        pos.undoMakeMove();
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            alpha = std::max(alpha, v);
        }
    }
    return best == -MATE_VALUE ? pos.mateValue() : best;
}

bool CCEngine::searchUnique(int beta, int depth) {
    CCGameData& pos = *position;
    CCSortItem sort(mvResult, this);
    sort.next();
    while (const uint16_t mv = sort.next()) {
        if (!pos.makeMove(mv)) continue;
        const int v = -searchFull(-beta, 1 - beta, pos.inCheck() ? depth : depth - 1, false);
        pos.undoMakeMove();
        if (v >= beta) return false;
    }
    return true;
}

int CCEngine::probeHash(int alpha, int beta, int depth, uint16_t* hashMove) {
    const CCGameData& pos = *position;
    const uint32_t slot = pos.zobristKey & CCHashTable::HASH_MAPPING_MASK;
    const HashEntry* entry = &hashTable.entries[slot];
    if (entry->entryLock != pos.zobristLock) {
        entry = &hashTable.entries[slot + CCHashTable::TABLE_DISTANCE];
        if (entry->entryLock != pos.zobristLock) {
            *hashMove = 0;
            return -MATE_VALUE;
        }
    }
    *hashMove = entry->entryMove;
    int v = entry->entryValue;
    if (v > WIN_VALUE) {
        // A repetition score belongs to the path that led here, not to the position.
        if (v <= BAN_VALUE) return -MATE_VALUE;
        v -= pos.distance;
    } else if (v < -WIN_VALUE) {
        if (v >= -BAN_VALUE) return -MATE_VALUE;
        v += pos.distance;
    } else {
        if (v == pos.drawValue()) return -MATE_VALUE;
        if (entry->entryDepth < depth) return -MATE_VALUE;
    }
    switch (entry->entryFlag) {
        case HASH_BETA:
            return v >= beta ? v : -MATE_VALUE;
        case HASH_ALPHA:
            return v <= alpha ? v : -MATE_VALUE;
        case HASH_PV:
            return v;
        default:
            return -MATE_VALUE;
    }
}

void CCEngine::recordHash(int depth, int flag, int value, uint16_t mv) {
    const CCGameData& pos = *position;
    const uint32_t slot = pos.zobristKey & CCHashTable::HASH_MAPPING_MASK;
    HashEntry* entry = &hashTable.entries[slot];
    if (entry->entryDepth > depth) entry = &hashTable.entries[slot + CCHashTable::TABLE_DISTANCE];
    int stored;
    if (value > WIN_VALUE) {
        if (mv == 0 && value <= BAN_VALUE) return;
        stored = value + pos.distance;
    } else if (value < -WIN_VALUE) {
        if (mv == 0 && value >= -BAN_VALUE) return;
        stored = value - pos.distance;
    } else {
        if (mv == 0 && value == pos.drawValue()) return;
        stored = value;
    }
    entry->entryDepth = static_cast<int8_t>(depth);
    entry->entryFlag = static_cast<int8_t>(flag);
    entry->entryValue = stored;
    entry->entryMove = mv;
    entry->entryLock = pos.zobristLock;
}

void CCEngine::saveHistoryKiller(uint16_t mv, int depth, int distance) {
    history[mv] += depth * depth;
    uint16_t* pair = killers[distance];
    if (pair[0] != mv) {
        pair[1] = pair[0];
        pair[0] = mv;
    }
}

void CCEngine::clearHistoryKiller() {
    std::memset(history.get(), 0, sizeof(int32_t) * HISTORY_SIZE);
    std::memset(killers, 0, sizeof(killers));
    hashTable.resetHash();
}
