#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/AsianRepetition.h"
#include "engine/SortItem.h"
#include "engine/Util.h"

using namespace CCStatic;

namespace {

int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CCEngine::CCEngine() : history(new int32_t[HISTORY_SIZE]) {
    std::memset(history.get(), 0, sizeof(int32_t) * HISTORY_SIZE);
    std::memset(killers, 0, sizeof(killers));
    std::memset(moveLists, 0, sizeof(moveLists));
    std::memset(sortValues, 0, sizeof(sortValues));
}

void CCEngine::startEngine(CCGameData* pos, const SearchLimits& searchLimits) {
    position = pos;
    search(searchLimits);
}

void CCEngine::search(const SearchLimits& searchLimits) {
    limits = searchLimits;
    timed = limits.budgetMs != SearchLimits::kNone;
    timeLimit = timed ? limits.budgetMs : 0;
    usesClock = timed || limits.hardLimitMs != SearchLimits::kNone || limits.onIteration;
    deepen(std::clamp(limits.maxDepth, 1, LIMIT_DEPTH));
    if (limits.paceToBudget && timed && !settled) waitOutBudget();
}

// A level that knows its move early still takes the time a player expects of
// it; a stop ends the wait as it ends a search.
void CCEngine::waitOutBudget() const {
    constexpr auto kNap = std::chrono::milliseconds(5);
    while (!stopRequested() && !timeIsUp()) std::this_thread::sleep_for(kNap);
}

void CCEngine::startEngine(CCGameData* pos, long ms) {
    startEngine(pos, SearchLimits::forBudget(ms));
}

void CCEngine::search(long ms) {
    search(SearchLimits::forBudget(ms));
}

void CCEngine::startEngineToDepth(CCGameData* pos, int depth) {
    startEngine(pos, SearchLimits::toDepth(depth));
}

void CCEngine::searchToDepth(int depth) {
    search(SearchLimits::toDepth(depth));
}

int64_t CCEngine::now() const {
    return limits.clock ? limits.clock() : steadyMs();
}

int64_t CCEngine::elapsed() const {
    return now() - searchStart;
}

// The game's rule between root moves and iterations. The comparison is
// unsigned so that a clock going backwards stops the search too.
bool CCEngine::timeIsUp() const {
    if (!timed) return false;
    return static_cast<uint64_t>(elapsed()) >= static_cast<uint64_t>(timeLimit / 2);
}

bool CCEngine::isBanned(uint16_t mv) const {
    const auto& banned = limits.bannedMoves;
    if (std::find(excluded, excluded + excludedCount, mv) != excluded + excludedCount) return true;
    return !banned.empty() && std::find(banned.begin(), banned.end(), mv) != banned.end();
}

int CCEngine::repetitionValue(int8_t status) {
    if (limits.rules == RuleSet::Asian) return asianRepetitionValue(*position);
    return position->repValue(status);
}

bool CCEngine::settles() const {
    const bool pondering = limits.pondering != nullptr && limits.pondering->load();
    return timed && !pondering;
}

bool CCEngine::foundMateInMoves(int score) const {
    return limits.mateInMoves > 0 && score > BAN_VALUE &&
           MATE_VALUE - score <= 2 * limits.mateInMoves - 1;
}

// A bonus the same for every search of one seed, so a weak player's choice
// can be replayed.
int CCEngine::rootNoiseOf(uint16_t mv) const {
    if (limits.rootNoise <= 0) return 0;
    uint32_t x = limits.noiseSeed ^ (static_cast<uint32_t>(mv) * 0x9E3779B1u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return static_cast<int>(x % static_cast<uint32_t>(limits.rootNoise + 1));
}

int CCEngine::hashPermille() const {
    constexpr int kSample = 1000;
    int used = 0;
    for (int i = 0; i < kSample; ++i) used += hashTable.entries[i].entryFlag != 0 ? 1 : 0;
    return used;
}

bool CCEngine::stopRequested() const {
    return limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed);
}

// Called from the tree once nodes reaches nextPoll.
bool CCEngine::pollLimits() {
    if (limits.maxNodes != 0 && nodes >= limits.maxNodes) {
        aborted = true;
    } else if (stopRequested()) {
        aborted = true;
    } else if (limits.hardLimitMs != SearchLimits::kNone &&
               static_cast<uint64_t>(elapsed()) >= static_cast<uint64_t>(limits.hardLimitMs)) {
        aborted = true;
    }
    nextPoll = aborted ? 0 : nodes + kPollNodes;
    if (limits.maxNodes != 0) nextPoll = std::min(nextPoll, limits.maxNodes);
    return aborted;
}

void CCEngine::updatePv(int ply, uint16_t mv) {
    uint16_t* line = pvTable[ply];
    line[ply] = mv;
    const int childEnd = std::max(pvLength[ply + 1], ply + 1);
    for (int i = ply + 1; i < childEnd; ++i) line[i] = pvTable[ply + 1][i];
    pvLength[ply] = childEnd;
}

void CCEngine::reportIteration(int depth, int score, int line) const {
    if (!limits.onIteration) return;
    SearchProgress progress;
    progress.depth = depth;
    progress.selDepth = std::max(selDepth, depth);
    progress.line = line;
    progress.score = score;
    progress.hashPermille = hashPermille();
    progress.nodes = nodes;
    progress.elapsedMs = elapsed();
    progress.pv = pvTable[0];
    progress.pvLength = pvLength[0];
    limits.onIteration(progress);
}

int CCEngine::countRootMoves() {
    uint16_t rootMoves[MAX_GEN_MOVES];
    const int total = position->genMoves(rootMoves);
    int legal = 0;
    mvResult = 0;
    for (int i = 0; i < total; ++i) {
        if (isBanned(rootMoves[i]) || !position->makeMove(rootMoves[i])) continue;
        position->undoMakeMove();
        mvResult = rootMoves[i];
        ++legal;
    }
    return legal;
}

void CCEngine::deepen(int maxDepth) {
    // Step 1. The current position becomes the root of all distance-relative scores.
    searchStart = usesClock ? now() : 0;
    position->distance = 0;
    nodes = 0;
    lastDepth = 0;
    lastScore = 0;
    selDepth = 0;
    reportedMove = 0;
    partialFound = false;
    excludedCount = 0;
    aborted = false;
    pvLength[0] = 0;
    const bool polled =
        limits.maxNodes != 0 || limits.stop != nullptr || limits.hardLimitMs != SearchLimits::kNone;
    nextPoll = polled ? kPollNodes : UINT64_MAX;
    if (limits.maxNodes != 0) nextPoll = std::min(nextPoll, limits.maxNodes);
    std::memset(lineMoves, 0, sizeof(lineMoves));

    // Step 2. Without a legal move the answer is the score of the loss; a
    // single legal move on a clock gets one iteration, for its score.
    const int legal = countRootMoves();
    settled = legal <= 1;
    if (legal == 0) {
        lastScore = position->mateValue();
        return reportIteration(0, lastScore, 1);
    }
    if (legal == 1 && settles()) maxDepth = 1;
    // A search cut before its first root move is done still plays a move.
    const uint16_t anyLegalMove = mvResult;

    // Step 3. Deepen from empty tables. Only a search on a clock answers
    // before its depth: at the budget's half, or when the answer is settled.
    clearHistoryKiller();
    for (int depth = 1; depth <= maxDepth; ++depth) {
        if (stopRequested()) break;
        if (!searchLines(depth)) break;
        lastDepth = depth;
        if (depth == maxDepth || aborted || foundMateInMoves(lastScore)) break;
        if (!settles()) continue;
        if (timeIsUp()) break;
        if (lastScore > WIN_VALUE || lastScore < -WIN_VALUE) break;
        if (limits.lines == 1 && searchUnique(1 - WIN_VALUE, depth)) break;
        if (aborted) break;
    }
    if (mvResult == 0) mvResult = anyLegalMove;
    settled = settled || lastScore > WIN_VALUE || lastScore < -WIN_VALUE;
    reportPlayedMove();
}

bool CCEngine::searchLines(int depth) {
    const int lines = std::max(limits.lines, 1);
    uint16_t best = 0;
    excludedCount = 0;
    for (int line = 1; line <= lines; ++line) {
        mvResult = line == 1 ? (depth == 1 ? 0 : lineMoves[0]) : lineMoves[line - 1];
        if (isBanned(mvResult)) mvResult = 0;
        const int v = searchRoot(depth);
        if (!iterationComplete) {
            if (line > 1) mvResult = best;
            excludedCount = 0;
            return false;
        }
        if (mvResult == 0) break;  // fewer moves than lines
        lineMoves[line - 1] = mvResult;
        if (line == 1) {
            best = mvResult;
            lastScore = v;
            reportedMove = mvResult;
        }
        reportIteration(depth, v, line);
        excluded[excludedCount++] = mvResult;
    }
    excludedCount = 0;
    mvResult = best;
    return true;
}

void CCEngine::reportPlayedMove() {
    if (mvResult == 0 || mvResult == reportedMove) return;
    if (partialFound) {
        lastScore = partialScore;
        reportIteration(lastDepth + 1, lastScore, 1);
    } else {
        // Cut before any root move was done: the move stands on its own.
        lastScore = position->evaluate();
        pvTable[0][0] = mvResult;
        pvLength[0] = 1;
        reportIteration(std::max(lastDepth, 1), lastScore, 1);
    }
    reportedMove = mvResult;
}

int CCEngine::searchRoot(int depth) {
    CCGameData& pos = *position;
    iterationComplete = false;
    pvLength[0] = 0;
    if (excludedCount == 0) partialFound = false;
    int best = -MATE_VALUE;
    CCSortItem sort(mvResult, this);
    int number = 0;
    while (const uint16_t mv = sort.next()) {
        if (isBanned(mv)) continue;
        if (pos.makeMove(mv)) {
            if (limits.onRootMove) limits.onRootMove(mv, ++number);
            const int newDepth = pos.inCheck() ? depth : depth - 1;
            const int noise = rootNoiseOf(mv);
            int v;
            bool improves = true;
            if (best == -MATE_VALUE || noise > 0) {
                v = -searchFull(-MATE_VALUE, MATE_VALUE, newDepth, true);
                if (v > -WIN_VALUE && v < WIN_VALUE) v += noise;
            } else {
                v = -searchFull(-best - 1, -best, newDepth, false);
                if (aborted) {
                    improves = false;
                } else if (v > best) {
                    v = -searchFull(-MATE_VALUE, -best, newDepth, true);
                } else {
                    improves = false;
                }
            }
            pos.undoMakeMove();
            // A cut subtree has no value: the best move fully searched stays.
            if (aborted) return best;
            if (improves && v > best) {
                mvResult = mv;
                updatePv(0, mv);
                // Among moves that all draw, the last one searched wins.
                const bool drawn = v > -WIN_VALUE && v < WIN_VALUE && v == pos.drawValue();
                best = drawn ? v - 1 : v;
                partialScore = best;
                partialFound = excludedCount == 0;
            }
        }
        if (settles() && timeIsUp()) return best;
    }
    if (best == -MATE_VALUE) mvResult = 0;
    if (excludedCount == 0) {
        recordHash(depth, HASH_PV, best, mvResult);
        saveHistoryKiller(mvResult, depth, 0);
    }
    iterationComplete = true;
    return best;
}

int CCEngine::searchFull(int alpha, int beta, int depth, bool noNull) {
    CCGameData& pos = *position;
    pvLength[pos.distance] = pos.distance;
    // Step 1. Horizon.
    if (depth <= 0) return searchQuiesc(alpha, beta);
    ++nodes;
    selDepth = std::max(selDepth, pos.distance);
    if (nodes >= nextPoll && pollLimits()) return 0;
    // Step 2. Mate-distance bound, repetition, and the deepest ply.
    int v = pos.mateValue();
    if (v >= beta) return v;
    const int8_t rep = pos.repStatus(1);
    if (rep > 0) return repetitionValue(rep);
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
        if (aborted) return 0;
        if (v >= beta) {
            if (pos.nullSafe()) return v;
            const int verified = searchFull(beta - 1, beta, depth - NULL_DEPTH, true);
            if (aborted) return 0;
            if (verified >= beta) return v;
        }
    }
    // Step 5. The moves, principal variation first, the others with a null
    // window; late quiet moves first one ply shallower.
    int flag = HASH_ALPHA;
    int best = -MATE_VALUE;
    uint16_t bestMove = 0;
    const bool evading = pos.inCheck();
    int searched = 0;
    CCSortItem sort(hashMove, this);
    while (const uint16_t mv = sort.next()) {
        if (!pos.makeMove(mv)) continue;
        hashTable.prefetch(pos.zobristKey);
        ++searched;
        const int newDepth = pos.inCheck() || sort.single ? depth : depth - 1;
        if (best == -MATE_VALUE) {
            v = -searchFull(-beta, -alpha, newDepth, false);
        } else {
            const bool reduced = depth >= LMR_DEPTH && searched > LMR_MOVES && !evading &&
                                 !pos.inCheck() && !pos.captured() && sort.quiet();
            v = alpha + 1;
            if (reduced) v = -searchFull(-alpha - 1, -alpha, newDepth - 1, false);
            if (!aborted && v > alpha) v = -searchFull(-alpha - 1, -alpha, newDepth, false);
            if (!aborted && v > alpha && v < beta) v = -searchFull(-beta, -alpha, newDepth, false);
        }
        pos.undoMakeMove();
        if (aborted) return 0;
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
                updatePv(pos.distance, mv);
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
    pvLength[pos.distance] = pos.distance;
    ++nodes;
    selDepth = std::max(selDepth, pos.distance);
    if (nodes >= nextPoll && pollLimits()) return 0;
    // Step 1. Mate-distance bound, repetition, and the deepest ply.
    int v = pos.mateValue();
    if (v >= beta) return v;
    const int8_t rep = pos.repStatus(1);
    if (rep != 0) return repetitionValue(rep);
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
        if (aborted) return 0;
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
        if (isBanned(mv) || !pos.makeMove(mv)) continue;
        const int v = -searchFull(-beta, 1 - beta, pos.inCheck() ? depth : depth - 1, false);
        pos.undoMakeMove();
        if (aborted || v >= beta) return false;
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
