#pragma once

#include <cstdint>

class CCEngine;
class CCGameData;

// The staged move picker of one node. Out of check it returns the hash move,
// then the two killers, each only when legalMove accepts it, and then the
// generated moves, captures first (the most valuable victim, then the least
// valuable attacker) and the rest by history score, skipping the three
// already returned. In
// check it generates, filters and sorts everything at construction (the hash
// move first), which also tells whether the reply is forced (single).
class CCSortItem {
public:
    static constexpr int PHASE_HASH = 0;
    static constexpr int PHASE_KILLER_1 = 1;
    static constexpr int PHASE_KILLER_2 = 2;
    static constexpr int PHASE_GEN_MOVES = 3;
    static constexpr int PHASE_REST = 4;

    CCSortItem(uint16_t hashMove, CCEngine* owner);

    // The next move to search, 0 when none is left.
    uint16_t next();
    // The last move came from the generated list, neither hash nor killer move.
    bool quiet() const { return phase == PHASE_REST; }

    int32_t orderValue(const CCGameData& pos, uint16_t mv) const;

    bool single = false;
    int32_t index = 0;
    int32_t count = 0;
    int32_t phase = PHASE_HASH;
    uint16_t mvHash = 0;
    uint16_t mvKiller1 = 0;
    uint16_t mvKiller2 = 0;
    uint16_t* moveList = nullptr;
    CCEngine* engine;
};
