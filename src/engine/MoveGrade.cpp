#include "engine/MoveGrade.h"

#include "engine/DecidedScore.h"

namespace {

using namespace move_grade;

// A forced result kept, extraMoves later than the best (a win) or sooner
// (a loss).
MoveGrade gradeByExtraMoves(int extraMoves) {
    if (extraMoves <= 0) return MoveGrade::Best;
    return extraMoves <= kSlackMoves ? MoveGrade::Good : MoveGrade::Inaccuracy;
}

MoveGrade gradeMissedWin(int playedScore) {
    if (decided_score::loses(playedScore)) return MoveGrade::Blunder;
    return playedScore > kStillWinning ? MoveGrade::Mistake : MoveGrade::Blunder;
}

}  // namespace

const char* moveGradeName(MoveGrade grade) {
    switch (grade) {
        case MoveGrade::Best:
            return "best";
        case MoveGrade::Good:
            return "good";
        case MoveGrade::Inaccuracy:
            return "inaccuracy";
        case MoveGrade::Mistake:
            return "mistake";
        case MoveGrade::Blunder:
            return "blunder";
    }
    return "best";
}

MoveGrade gradeByLoss(int loss) {
    if (loss <= kBestLoss) return MoveGrade::Best;
    if (loss <= kGoodLoss) return MoveGrade::Good;
    if (loss <= kInaccuracyLoss) return MoveGrade::Inaccuracy;
    if (loss <= kMistakeLoss) return MoveGrade::Mistake;
    return MoveGrade::Blunder;
}

MoveGrade gradeMove(int bestScore, int playedScore) {
    using namespace decided_score;
    // Longer wins and sooner losses score lower, so this also takes the
    // shortest win and the longest defence.
    if (playedScore >= bestScore) return MoveGrade::Best;
    if (wins(bestScore)) {
        if (!wins(playedScore)) return gradeMissedWin(playedScore);
        return gradeByExtraMoves(movesToEnd(playedScore) - movesToEnd(bestScore));
    }
    if (loses(playedScore) && loses(bestScore))
        return gradeByExtraMoves(movesToEnd(bestScore) - movesToEnd(playedScore));
    // Walking into a forced loss loses far more than a blunder's margin.
    return gradeByLoss(bestScore - playedScore);
}
