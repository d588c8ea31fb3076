#pragma once

// The points of a review's evaluation curve: one a position, red's
// advantage squeezed into -1 (black has won) .. 1 (red has won), so that
// an even game sits in the middle and the swings of a close one show; the
// moves graded mistake or blunder are marked where they landed.

#include <optional>
#include <vector>

#include "engine/GameReview.h"

struct CurvePoint {
    int ply = 0;  // 0 the start position
    float advantage = 0;
    // The grade of the move into this position, when it is marked.
    std::optional<MoveGrade> mark;
};

// Half the height of the curve's side at this score: a chariot and a half.
inline constexpr int kCurveHalfScore = 300;

// A decided score is ±1; any other s/(|s| + kCurveHalfScore).
float curveAdvantage(int redScore);

// redScores[k]: position k's score from red's side; moves[k]: the move into
// position k + 1, as the review gave them.
std::vector<CurvePoint> reviewCurve(const std::vector<int>& redScores,
                                    const std::vector<ReviewedMove>& moves);
