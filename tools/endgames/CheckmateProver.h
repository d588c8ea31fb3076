#pragma once

// A proof that red forces checkmate itself, not merely a win. The game counts
// a stalemated black side as beaten, and the ladder's mate prover does too;
// a puzzle whose only wins within its length are stalemates is a trick
// rather than a mate, and this proof tells the two apart.

#include <cstdint>
#include <vector>

#include "engine/MateProver.h"

class CCGameData;

namespace endgames {

class CheckmateProver {
public:
    explicit CheckmateProver(int hashBits = 18);

    // Whether red, to move, forces checkmate within `redMoves` red moves over
    // every red move, trying the shorter lengths first. Unknown when the
    // node budget ran out first. Every proof starts from an empty table.
    Proof prove(CCGameData& pos, int redMoves, uint64_t nodeBudget);

private:
    struct Entry {
        uint64_t lock = 0;
        uint32_t stamp = 0;
        uint16_t bestMove = 0;
        uint8_t winWithin = 0;
        uint8_t failWithin = 0;
    };

    bool redMates(CCGameData& pos, int redMoves);
    bool blackIsMated(CCGameData& pos, int redMoves);
    Entry& entryFor(uint64_t lock) { return table_[(lock ^ (lock >> 29)) & mask_]; }

    std::vector<Entry> table_;
    uint64_t mask_;
    uint32_t stamp_ = 1;
    uint64_t nodes_ = 0;
    uint64_t budget_ = 0;
    bool outOfBudget_ = false;
};

}  // namespace endgames
