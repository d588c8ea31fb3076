#pragma once

// When the engine takes a draw its opponent offers in a game: only where it
// judges the position drawn, its search's score (from either side) within a
// crossed pawn of level. A side ahead by more refuses, the engine's own side
// included: the player cannot give a lost game away, nor a won one by a slip
// of the finger.
inline constexpr int kDrawnScoreBand = 40;

constexpr bool judgesDrawn(int score) {
    return score >= -kDrawnScoreBand && score <= kDrawnScoreBand;
}
