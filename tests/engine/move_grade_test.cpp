#include <gtest/gtest.h>

#include "engine/MoveGrade.h"
#include "engine/Static.h"

namespace {

using CCStatic::BAN_VALUE;
using CCStatic::MATE_VALUE;

// Scores from the mover's side: a win or a loss so many plies away.
constexpr int winIn(int plies) {
    return MATE_VALUE - plies;
}
constexpr int lossIn(int plies) {
    return plies - MATE_VALUE;
}

struct GradeCase {
    const char* what;
    int best;
    int played;
    MoveGrade grade;
};

class GradeBoundaries : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeBoundaries, GradeTheLossAgainstTheBestMove) {
    const GradeCase& c = GetParam();
    EXPECT_EQ(gradeMove(c.best, c.played), c.grade)
        << c.what << ": " << moveGradeName(gradeMove(c.best, c.played));
}

INSTANTIATE_TEST_SUITE_P(Evaluations, GradeBoundaries,
                         testing::Values(GradeCase{"no loss", 40, 40, MoveGrade::Best},
                                         GradeCase{"better than the best", 40, 90, MoveGrade::Best},
                                         GradeCase{"10 lost", 40, 30, MoveGrade::Best},
                                         GradeCase{"11 lost", 40, 29, MoveGrade::Good},
                                         GradeCase{"30 lost", 0, -30, MoveGrade::Good},
                                         GradeCase{"31 lost", 0, -31, MoveGrade::Inaccuracy},
                                         GradeCase{"50 lost", -100, -150, MoveGrade::Inaccuracy},
                                         GradeCase{"51 lost", -100, -151, MoveGrade::Mistake},
                                         GradeCase{"80 lost", 300, 220, MoveGrade::Mistake},
                                         GradeCase{"81 lost", 300, 219, MoveGrade::Blunder},
                                         GradeCase{"a chariot lost", 20, -190,
                                                   MoveGrade::Blunder}));

INSTANTIATE_TEST_SUITE_P(
    Mates, GradeBoundaries,
    testing::Values(GradeCase{"the shortest mate", winIn(3), winIn(3), MoveGrade::Best},
                    GradeCase{"a mate 2 moves longer", winIn(1), winIn(5), MoveGrade::Good},
                    GradeCase{"a mate 3 moves longer", winIn(1), winIn(7), MoveGrade::Inaccuracy},
                    GradeCase{"a missed mate, far ahead", winIn(1), 301, MoveGrade::Mistake},
                    GradeCase{"a missed mate, not far enough", winIn(1), 300, MoveGrade::Blunder},
                    GradeCase{"a missed mate into a mate", winIn(3), lossIn(2), MoveGrade::Blunder},
                    GradeCase{"into a mate from a won game", 900, lossIn(2), MoveGrade::Blunder},
                    GradeCase{"into a mate from a lost game", -900, lossIn(8), MoveGrade::Blunder},
                    GradeCase{"the longest defence", lossIn(6), lossIn(6), MoveGrade::Best},
                    GradeCase{"mated 2 moves sooner", lossIn(6), lossIn(2), MoveGrade::Good},
                    GradeCase{"mated 3 moves sooner", lossIn(8), lossIn(2), MoveGrade::Inaccuracy},
                    GradeCase{"out of a mate the engine saw", lossIn(4), -50, MoveGrade::Best},
                    GradeCase{"a mate the engine missed", 50, winIn(5), MoveGrade::Best},
                    GradeCase{"a ruling missed, far ahead", BAN_VALUE - 3, 400,
                              MoveGrade::Mistake}));

}  // namespace
