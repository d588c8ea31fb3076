#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/GameData.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

// Red rook a0-a1, black rook a9-a8, both back: four quiet plies that bring
// the opening back.
constexpr const char* kRookShuffle[4] = {"a0a1", "a9a8", "a1a0", "a8a9"};

// Red checks the black king along the back ranks, black steps aside, and the
// start position returns after four plies with red to move.
constexpr const char* kCheckFen = "4k4/8R/9/9/9/9/9/9/9/3K5 w";
constexpr const char* kCheckCycle[4] = {"i8i9", "e9e8", "i9i8", "e8e9"};

void play(CCGameData& pos, const char* const* moves, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(pos.makeMove(mv(moves[i]))) << moves[i];
}

TEST(RepStatus, QuietCycleIsAPlainRepetition) {
    auto pos = positionFrom(kStartFen);
    EXPECT_EQ(pos->repStatus(1), 0);
    for (int ply = 0; ply < 3; ++ply) {
        play(*pos, &kRookShuffle[ply], 1);
        EXPECT_EQ(pos->repStatus(1), 0) << "ply " << ply + 1;
    }
    play(*pos, &kRookShuffle[3], 1);
    EXPECT_EQ(pos->repStatus(1), 1);
    EXPECT_EQ(pos->repValue(1), pos->drawValue());
    EXPECT_EQ(pos->repValue(1), -20);
}

TEST(RepStatus, CountThreeNeedsTheFourthOccurrence) {
    auto pos = positionFrom(kStartFen);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        for (int ply = 0; ply < 4; ++ply) {
            play(*pos, &kRookShuffle[ply], 1);
            const bool fourthOccurrence = cycle == 3 && ply == 3;
            EXPECT_EQ(pos->repStatus(3), fourthOccurrence ? 1 : 0)
                << "cycle " << cycle << " ply " << ply + 1;
        }
    }
    EXPECT_EQ(pos->repStatus(2), 1);
}

TEST(RepStatus, CaptureEndsTheStretch) {
    // A capture before the cycle does not matter; one inside it does.
    auto pos = positionFrom("4k4/9/9/9/9/r8/9/9/9/R2K5 w");
    ASSERT_TRUE(pos->makeMove(mv("a0a4")));
    EXPECT_EQ(pos->repStatus(1), 0);  // the last move captured
    const char* const cycle[4] = {"e9e8", "a4b4", "e8e9", "b4a4"};
    play(*pos, cycle, 4);
    EXPECT_EQ(pos->repStatus(1), 1);
    pos->historyCaptured[pos->historyLength - 3] = 16 + PIECE_PAWN;
    EXPECT_EQ(pos->repStatus(1), 0);
}

TEST(RepStatus, NullMoveEndsTheStretch) {
    auto pos = positionFrom(kStartFen);
    play(*pos, kRookShuffle, 2);
    pos->nullMove();
    pos->nullMove();
    play(*pos, &kRookShuffle[2], 2);
    // The same board as at the start, but the passes in between end the
    // stretch that can repeat.
    EXPECT_EQ(pos->zobristKey, pos->historyKeys[1]);
    EXPECT_EQ(pos->repStatus(1), 0);
}

TEST(RepStatus, PerpetualCheckByTheSideToMove) {
    auto pos = positionFrom(kCheckFen);
    play(*pos, kCheckCycle, 4);
    // Red, to move again, gave check with both of its moves.
    EXPECT_EQ(pos->repStatus(1), 3);
    EXPECT_EQ(pos->repValue(3), pos->distance - BAN_VALUE);
    EXPECT_EQ(pos->repValue(3), 4 - 9900);
}

TEST(RepStatus, PerpetualCheckByTheOpponent) {
    auto pos = positionFrom(kCheckFen);
    play(*pos, kCheckCycle, 4);
    play(*pos, kCheckCycle, 1);
    // Black is to move and red checked with every move since the position
    // with black to move last stood on the board.
    EXPECT_EQ(pos->repStatus(1), 5);
    EXPECT_EQ(pos->repValue(5), BAN_VALUE - pos->distance);
    EXPECT_EQ(pos->repValue(5), 9900 - 5);
}

TEST(RepStatus, ChecksByBothSidesAreADraw) {
    auto pos = positionFrom(kCheckFen);
    play(*pos, kCheckCycle, 4);
    // Mark black's replies as checks too.
    pos->historyChecks[2] = 1;
    pos->historyChecks[4] = 1;
    EXPECT_EQ(pos->repStatus(1), 7);
    EXPECT_EQ(pos->repValue(7), pos->drawValue());
}

TEST(RuleValues, DrawValueAlternatesWithDistance) {
    auto pos = positionFrom(kStartFen);
    for (int d : {0, 1, 2, 3, 4, 5, 32}) {
        pos->distance = d;
        EXPECT_EQ(pos->drawValue(), d % 2 == 0 ? -20 : 20) << d;
        EXPECT_EQ(pos->mateValue(), d - 10000);
        EXPECT_EQ(pos->banValue(), d - 9900);
    }
}

struct NullCase {
    const char* fen;
    bool okey;
    bool safe;
};

class NullMargins : public ::testing::TestWithParam<NullCase> {};

TEST_P(NullMargins, DependOnTheOwnValueOnly) {
    const NullCase& c = GetParam();
    auto pos = positionFrom(c.fen);
    EXPECT_EQ(pos->nullOkey(), c.okey) << c.fen << " value " << pos->redValue;
    EXPECT_EQ(pos->nullSafe(), c.safe) << c.fen << " value " << pos->redValue;
}

INSTANTIATE_TEST_SUITE_P(Material, NullMargins,
                         ::testing::Values(NullCase{"3k5/9/9/9/9/9/9/9/9/2BAKAB2 w", false, false},
                                           NullCase{"3k5/9/9/9/9/9/9/9/9/R1BAKAB2 w", true, false},
                                           NullCase{"3k5/9/9/9/9/9/9/9/9/R3K4 w", true, false},
                                           NullCase{"3k5/9/9/9/9/9/9/9/9/R1BAKAB1R w", true, true},
                                           // Black's strength does not count for red.
                                           NullCase{"rnbakabnr/9/9/9/9/9/9/9/9/2BAKAB2 w", false,
                                                    false}));

}  // namespace
