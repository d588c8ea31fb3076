#include "game/ReviewCurve.h"

#include <cstdlib>

#include "engine/DecidedScore.h"

namespace {

bool marked(MoveGrade grade) {
    return grade == MoveGrade::Mistake || grade == MoveGrade::Blunder;
}

}  // namespace

float curveAdvantage(int redScore) {
    if (decided_score::wins(redScore)) return 1;
    if (decided_score::loses(redScore)) return -1;
    return static_cast<float>(redScore) / static_cast<float>(std::abs(redScore) + kCurveHalfScore);
}

std::vector<CurvePoint> reviewCurve(const std::vector<int>& redScores,
                                    const std::vector<ReviewedMove>& moves) {
    std::vector<CurvePoint> points;
    points.reserve(redScores.size());
    for (size_t k = 0; k < redScores.size(); ++k) {
        CurvePoint point;
        point.ply = static_cast<int>(k);
        point.advantage = curveAdvantage(redScores[k]);
        if (k > 0 && k <= moves.size() && marked(moves[k - 1].grade))
            point.mark = moves[k - 1].grade;
        points.push_back(point);
    }
    return points;
}
