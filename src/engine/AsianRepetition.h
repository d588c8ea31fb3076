#pragma once

// Repetition under the Asian rules. A stretch of moves that brings back a
// position with the same side to move is judged side by side: a side that
// gave check with every one of its moves checked perpetually; a side whose
// every move gave check or renewed a chase of one and the same piece (the
// piece followed as it flees, see ChaseTargets.h) chased perpetually; any
// other side changed its play. Perpetual check is worse than perpetual
// chase; the side whose play is worse loses, and equal play (both idle, both
// chasing, both checking) is a draw.

#include <cstdint>

class CCGameData;

// What a side did throughout a repeating stretch, from better to worse.
enum class Perpetual : uint8_t {
    None = 0,
    Chase = 1,
    Check = 2,
};

struct RepetitionRuling {
    bool repeated = false;
    Perpetual sideToMove = Perpetual::None;
    Perpetual opponent = Perpetual::None;

    bool sideToMoveLoses() const { return repeated && sideToMove > opponent; }
    bool opponentLoses() const { return repeated && opponent > sideToMove; }
    bool draw() const { return repeated && sideToMove == opponent; }
};

// Whether the position on the board occurred `earlier` times before with
// the same side to move, since the last capture or null move, and if so how
// the stretch from the first of those occurrences is judged. The position
// is walked back and forth and left as it was.
RepetitionRuling judgeAsianRepetition(CCGameData& pos, int earlier);

// The search's score of a position that repeats once: banValue when the side
// to move loses by the rule, its negation when the opponent does, otherwise
// the draw; 0 when the position does not repeat.
int asianRepetitionValue(CCGameData& pos);
