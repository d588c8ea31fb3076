#include "game/AnalysisLines.h"

#include <algorithm>

LineCollector::LineCollector(bool redToMove, int legalMoves, int lines)
    : redToMove_(redToMove), wanted_(std::max(0, std::min(legalMoves, lines))) {}

bool LineCollector::take(const SearchProgress& progress) {
    if (progress.line < 1 || progress.line > wanted_ || progress.pvLength <= 0 || !progress.pv)
        return false;
    const size_t index = static_cast<size_t>(progress.line - 1);
    // Lines arrive in order within an iteration; the first of a new
    // iteration may come before the rest, which keep their earlier depth.
    if (index > lines_.size()) return false;
    if (index == lines_.size()) lines_.emplace_back();
    EngineLine& line = lines_[index];
    line.depth = progress.depth;
    line.redScore = redToMove_ ? progress.score : -progress.score;
    line.moves.assign(progress.pv, progress.pv + progress.pvLength);
    return true;
}

int LineCollector::settledDepth() const {
    if (wanted_ == 0 || static_cast<int>(lines_.size()) < wanted_) return 0;
    int depth = lines_.front().depth;
    for (const EngineLine& line : lines_) depth = std::min(depth, line.depth);
    return depth;
}
