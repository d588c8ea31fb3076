#pragma once

// How good a move was, against what the engine's best move in the same
// position would have kept. Both scores are the engine's, seen from the
// mover (see DecidedScore.h for the units and the decided values).
//
// Between two undecided scores the loss, best minus played, sets the grade:
//
//   best        loss of at most 10 (a move the engine would play itself)
//   good        at most 30
//   inaccuracy  at most 50
//   mistake     at most 80
//   blunder     more than 80: about a knight or a cannon (90 to 108) and
//               more, a hanging chariot (about 210) by far
//
// Decided scores, compared in the winner's moves to the end:
//
//   a forced win kept           best when no longer than the best one, good
//                               when at most 2 moves longer, else inaccuracy
//   a forced win missed         mistake while still ahead by more than 300
//                               (a chariot and a half), else blunder
//   a forced win turned into a forced loss, or a forced loss walked into
//   from an undecided score     blunder
//   a forced loss whatever      best when it holds out as long as the best
//   is played                   defence, good when at most 2 moves sooner,
//                               else inaccuracy
//
// A played score above the best one (the search after the move saw further
// than the one before it) is best.

#include <array>
#include <cstdint>

enum class MoveGrade : uint8_t { Best, Good, Inaccuracy, Mistake, Blunder };

inline constexpr int kMoveGradeCount = 5;

namespace move_grade {

inline constexpr int kBestLoss = 10;
inline constexpr int kGoodLoss = 30;
inline constexpr int kInaccuracyLoss = 50;
inline constexpr int kMistakeLoss = 80;
// Ahead by more than this after missing a forced win: still winning.
inline constexpr int kStillWinning = 300;
// Moves a forced win may take longer (or a forced loss come sooner) and
// still be good.
inline constexpr int kSlackMoves = 2;

}  // namespace move_grade

// "best", "good", "inaccuracy", "mistake", "blunder".
const char* moveGradeName(MoveGrade grade);

MoveGrade gradeByLoss(int loss);

// bestScore: the position's score under the engine's best move; playedScore:
// the score after the move played, both from the mover's side.
MoveGrade gradeMove(int bestScore, int playedScore);

// How many moves of each grade one side played.
class GradeCounts {
public:
    void add(MoveGrade grade) { ++counts_[static_cast<int>(grade)]; }
    int of(MoveGrade grade) const { return counts_[static_cast<int>(grade)]; }

private:
    std::array<int, kMoveGradeCount> counts_{};
};
