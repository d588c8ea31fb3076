#include "engine/MateProver.h"

#include <algorithm>

#include "engine/GameData.h"

using namespace CCStatic;

namespace {

constexpr uint64_t kChecksOnlySalt = 0x9E3779B97F4A7C15ull;

// Moves to try first: the remembered best one, then captures of valuable
// pieces. Quiet moves keep the generator's order, so the search is the same
// on every run.
void orderMoves(const CCGameData& pos, uint16_t* moves, int count, uint16_t first) {
    int32_t keys[MAX_GEN_MOVES];
    for (int i = 0; i < count; ++i) {
        const int victim = pos.squares[DST(moves[i])];
        keys[i] = moves[i] == first ? 1000 : MVV[victim];
    }
    for (int i = 1; i < count; ++i) {
        const uint16_t mv = moves[i];
        const int32_t key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] < key; --j) {
            moves[j] = moves[j - 1];
            keys[j] = keys[j - 1];
        }
        moves[j] = mv;
        keys[j] = key;
    }
}

}  // namespace

MateProver::MateProver(int hashBits)
    : table_(size_t{1} << hashBits), mask_((uint64_t{1} << hashBits) - 1) {}

uint64_t MateProver::lockFor(const CCGameData& pos) const {
    const uint64_t word = (uint64_t{pos.zobristLock} << 32) | pos.zobristKey;
    return scope_ == MateScope::ChecksOnly ? word ^ kChecksOnlySalt : word;
}

MateProver::Entry& MateProver::entryFor(const CCGameData& pos) {
    const uint64_t lock = lockFor(pos);
    return table_[(lock ^ (lock >> 29)) & mask_];
}

void MateProver::start(MateScope scope, uint64_t nodeBudget) {
    scope_ = scope;
    nodes_ = 0;
    budget_ = std::min(nodeBudget, ceiling_ > spent_ ? ceiling_ - spent_ : 0);
    outOfBudget_ = false;
    winningMove_ = 0;
}

Proof MateProver::prove(CCGameData& pos, int redMoves, MateScope scope, uint64_t nodeBudget) {
    start(scope, nodeBudget);
    const bool wins = redWins(pos, redMoves);
    if (outOfBudget_) return Proof::Unknown;
    if (!wins) return Proof::NoMate;
    // The root's entry was written last, so no later store can have taken it.
    winningMove_ = entryFor(pos).bestMove;
    return Proof::Mate;
}

Proof MateProver::proveMove(CCGameData& pos, uint16_t move, int redMoves, MateScope scope,
                            uint64_t nodeBudget) {
    start(scope, nodeBudget);
    if (move == 0 || !pos.legalMove(move) || !pos.makeMove(move)) return Proof::NoMate;
    const bool relevant = scope_ == MateScope::AllMoves || pos.inCheck();
    const bool wins = relevant && blackLoses(pos, redMoves);
    pos.undoMakeMove();
    if (outOfBudget_) return Proof::Unknown;
    if (!wins) return Proof::NoMate;
    winningMove_ = move;
    return Proof::Mate;
}

MateResult MateProver::shortestMate(CCGameData& pos, int fromMoves, int maxRedMoves,
                                    MateScope scope, uint64_t nodeBudget) {
    uint64_t spent = 0;
    for (int length = std::max(1, fromMoves); length <= maxRedMoves; ++length) {
        const Proof proof = prove(pos, length, scope, nodeBudget - spent);
        spent += nodes_;
        if (proof == Proof::Unknown) return {Proof::Unknown, 0};
        if (proof == Proof::Mate) return {Proof::Mate, length};
    }
    nodes_ = spent;
    return {Proof::NoMate, 0};
}

bool MateProver::redWins(CCGameData& pos, int redMoves) {
    ++spent_;
    // The stop flag is looked at as often as the engine's search does.
    const bool stopped = stop_ && (nodes_ & 4095) == 0 && stop_->load(std::memory_order_relaxed);
    if (++nodes_ > budget_ || stopped) {
        outOfBudget_ = true;
        return false;
    }
    const uint64_t lock = lockFor(pos);
    Entry& entry = entryFor(pos);
    uint16_t remembered = 0;
    if (entry.stamp == stamp_ && entry.lock == lock) {
        if (entry.winWithin != 0 && entry.winWithin <= redMoves) return true;
        if (entry.failWithin >= redMoves) return false;
        remembered = entry.bestMove;
    }

    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    orderMoves(pos, moves, count, remembered);
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        const bool relevant = scope_ == MateScope::AllMoves || pos.inCheck();
        const bool wins = relevant && blackLoses(pos, redMoves);
        pos.undoMakeMove();
        if (outOfBudget_) return false;
        if (wins) {
            Entry& slot = entryFor(pos);
            if (slot.stamp != stamp_ || slot.lock != lock) slot = Entry{lock, stamp_, 0, 0, 0};
            slot.winWithin = static_cast<uint8_t>(redMoves);
            slot.bestMove = moves[i];
            return true;
        }
    }
    Entry& slot = entryFor(pos);
    if (slot.stamp != stamp_ || slot.lock != lock) slot = Entry{lock, stamp_, 0, 0, 0};
    slot.failWithin = static_cast<uint8_t>(std::max<int>(slot.failWithin, redMoves));
    return false;
}

bool MateProver::blackLoses(CCGameData& pos, int redMoves) {
    if (redMoves == 1) return pos.isMate();
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    // Replies that check red come first: they are the likeliest refutations
    // and leave red the fewest answers.
    uint16_t ordered[MAX_GEN_MOVES];
    int checks = 0;
    int quiet = MAX_GEN_MOVES;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        const bool givesCheck = pos.inCheck();
        pos.undoMakeMove();
        if (givesCheck) {
            ordered[checks++] = moves[i];
        } else {
            ordered[--quiet] = moves[i];
        }
    }
    std::reverse(ordered + quiet, ordered + MAX_GEN_MOVES);
    orderMoves(pos, ordered + quiet, MAX_GEN_MOVES - quiet, 0);
    auto refutes = [&](uint16_t mv) {
        pos.makeMove(mv);
        const bool redStillWins = redWins(pos, redMoves - 1);
        pos.undoMakeMove();
        return !redStillWins;
    };
    for (int i = 0; i < checks; ++i) {
        if (refutes(ordered[i]) || outOfBudget_) return false;
    }
    for (int i = quiet; i < MAX_GEN_MOVES; ++i) {
        if (refutes(ordered[i]) || outOfBudget_) return false;
    }
    return true;
}
