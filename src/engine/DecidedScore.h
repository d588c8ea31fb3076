#pragma once

// Reading the search's scores, always seen from the side to move. Beyond
// ±WIN_VALUE a score is decided: MATE_VALUE - d for a mate d plies away,
// BAN_VALUE - d for a win by the rule on perpetual check (negative for the
// side that loses). Everything closer to zero is an evaluation in the
// engine's units (a knight or a cannon about 95, a chariot about 210).

#include <cstdlib>

#include "engine/Static.h"

namespace decided_score {

inline bool wins(int score) {
    return score > CCStatic::WIN_VALUE;
}

inline bool loses(int score) {
    return score < -CCStatic::WIN_VALUE;
}

inline bool isDecided(int score) {
    return wins(score) || loses(score);
}

// Plies to the end of a decided game.
inline int pliesToEnd(int score) {
    const int magnitude = std::abs(score);
    return (magnitude > CCStatic::BAN_VALUE ? CCStatic::MATE_VALUE : CCStatic::BAN_VALUE) -
           magnitude;
}

// The winner's moves still to play, from either side's score: the plies to
// the end halved, rounded up (a win of the side to move lies an odd number
// of plies away, a loss an even one).
inline int movesToEnd(int score) {
    return (pliesToEnd(score) + 1) / 2;
}

// A position's score as seen from the position before it, one ply further
// from the end of a decided game.
inline int fromParent(int score) {
    if (wins(score)) return -(score - 1);
    if (loses(score)) return -(score + 1);
    return -score;
}

}  // namespace decided_score
