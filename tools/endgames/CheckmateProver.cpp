#include "CheckmateProver.h"

#include <algorithm>

#include "engine/GameData.h"

using namespace CCStatic;

namespace endgames {

namespace {

uint64_t lockOf(const CCGameData& pos) {
    return (uint64_t{pos.zobristLock} << 32) | pos.zobristKey;
}

// Legal moves of the side to move, checking ones first: for red they are the
// likeliest mates, for black the likeliest refutations.
int checksFirst(CCGameData& pos, uint16_t* ordered, uint16_t first) {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    int checks = 0;
    int quiet = MAX_GEN_MOVES;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        const bool givesCheck = pos.inCheck();
        pos.undoMakeMove();
        if (givesCheck || moves[i] == first) {
            ordered[checks++] = moves[i];
        } else {
            ordered[--quiet] = moves[i];
        }
    }
    std::reverse(ordered + quiet, ordered + MAX_GEN_MOVES);
    std::copy(ordered + quiet, ordered + MAX_GEN_MOVES, ordered + checks);
    const int legal = checks + (MAX_GEN_MOVES - quiet);
    // The remembered move leads.
    std::stable_partition(ordered, ordered + legal, [&](uint16_t mv) { return mv == first; });
    return legal;
}

}  // namespace

CheckmateProver::CheckmateProver(int hashBits)
    : table_(size_t{1} << hashBits), mask_((uint64_t{1} << hashBits) - 1) {}

Proof CheckmateProver::prove(CCGameData& pos, int redMoves, uint64_t nodeBudget) {
    ++stamp_;
    nodes_ = 0;
    budget_ = nodeBudget;
    outOfBudget_ = false;
    for (int length = 1; length <= redMoves; ++length) {
        const bool mates = redMates(pos, length);
        if (outOfBudget_) return Proof::Unknown;
        if (mates) return Proof::Mate;
    }
    return Proof::NoMate;
}

bool CheckmateProver::redMates(CCGameData& pos, int redMoves) {
    if (++nodes_ > budget_) {
        outOfBudget_ = true;
        return false;
    }
    const uint64_t lock = lockOf(pos);
    Entry& entry = entryFor(lock);
    uint16_t remembered = 0;
    if (entry.stamp == stamp_ && entry.lock == lock) {
        if (entry.winWithin != 0 && entry.winWithin <= redMoves) return true;
        if (entry.failWithin >= redMoves) return false;
        remembered = entry.bestMove;
    }
    uint16_t moves[MAX_GEN_MOVES];
    const int count = checksFirst(pos, moves, remembered);
    uint16_t winning = 0;
    for (int i = 0; i < count && winning == 0; ++i) {
        pos.makeMove(moves[i]);
        // A last move that does not check cannot mate.
        const bool mates = (redMoves > 1 || pos.inCheck()) && blackIsMated(pos, redMoves);
        pos.undoMakeMove();
        if (outOfBudget_) return false;
        if (mates) winning = moves[i];
    }
    Entry& slot = entryFor(lock);
    if (slot.stamp != stamp_ || slot.lock != lock) slot = Entry{lock, stamp_, 0, 0, 0};
    if (winning != 0) {
        slot.winWithin = static_cast<uint8_t>(redMoves);
        slot.bestMove = winning;
        return true;
    }
    slot.failWithin = static_cast<uint8_t>(std::max<int>(slot.failWithin, redMoves));
    return false;
}

bool CheckmateProver::blackIsMated(CCGameData& pos, int redMoves) {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = checksFirst(pos, moves, 0);
    // No legal reply: checkmate when in check, otherwise a stalemate, which
    // this proof does not count.
    if (count == 0) return pos.inCheck();
    if (redMoves == 1) return false;
    for (int i = 0; i < count; ++i) {
        pos.makeMove(moves[i]);
        const bool redStillMates = redMates(pos, redMoves - 1);
        pos.undoMakeMove();
        if (!redStillMates || outOfBudget_) return false;
    }
    return true;
}

}  // namespace endgames
