#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameReview.h"
#include "engine/Static.h"
#include "test_support.h"

using namespace engine_test;

namespace {

// Deep enough for every mate below, and without a clock, so the grades
// never depend on the machine's speed.
constexpr ReviewLimits kFixedDepth{.depth = 5};

std::vector<uint16_t> movesOf(const std::string& text) {
    std::vector<uint16_t> moves;
    std::istringstream words(text);
    for (std::string word; words >> word;) moves.push_back(mv(word.c_str()));
    return moves;
}

std::unique_ptr<GameReview> reviewed(const char* fen, const std::string& moves) {
    auto review = std::make_unique<GameReview>(fen, movesOf(moves));
    auto engine = std::make_unique<CCEngine>();
    while (!review->finished()) review->analyseNext(*engine, kFixedDepth);
    return review;
}

struct KnownLoss {
    const char* what;
    const char* fen;
    const char* move;
    MoveGrade grade;
    const char* bestMove;  // empty: any other move than the one played
};

class KnownLosses : public testing::TestWithParam<KnownLoss> {};

TEST_P(KnownLosses, GradeTheMoveAndNameTheBetterOne) {
    const KnownLoss& c = GetParam();
    const auto review = reviewed(c.fen, c.move);
    ASSERT_EQ(review->reviewed().size(), 1u);
    const ReviewedMove& move = review->reviewed()[0];
    EXPECT_EQ(move.grade, c.grade) << c.what << ": " << moveGradeName(move.grade);
    if (*c.bestMove != '\0') {
        EXPECT_EQ(moveToIccs(move.bestMove), c.bestMove) << c.what;
    } else {
        EXPECT_NE(move.bestMove, move.move) << c.what;
    }
    ASSERT_FALSE(move.bestLine.empty());
    EXPECT_EQ(move.bestLine.front(), move.bestMove);
}

// Red's two chariots mate a bare king on the back rank; a black chariot
// takes one of them if red lets it.
constexpr const char* kMateOrLoseAChariot = "3k5/R8/9/9/9/9/9/r8/9/1R3K3 w";

INSTANTIATE_TEST_SUITE_P(
    Positions, KnownLosses,
    testing::Values(
        KnownLoss{"a hanging chariot", "2bak4/4a4/2n6/9/9/9/9/9/4A4/R3K4 w", "a0a6",
                  MoveGrade::Blunder, ""},
        KnownLoss{"a missed mate in one", kMateOrLoseAChariot, "f0e0", MoveGrade::Blunder, "b0b9"},
        KnownLoss{"the mate in one", kMateOrLoseAChariot, "b0b9", MoveGrade::Best, "b0b9"},
        KnownLoss{"a mate a move longer", "3k5/R8/9/9/9/9/9/9/9/1R3K3 w", "a8a7", MoveGrade::Good,
                  "b0b9"},
        KnownLoss{"into a mate in one", "1r2k4/9/9/9/9/1R7/9/9/r8/3K5 w", "b4h4",
                  MoveGrade::Blunder, "b4b9"}));

TEST(GameReview, ScoresFromRedsSideAndCountsEachSide) {
    const auto review = reviewed("1r2k4/9/9/9/9/1R7/9/9/r8/3K5 w", "b4h4 b9b0");
    ASSERT_TRUE(review->finished());
    const std::vector<ReviewedMove>& moves = review->reviewed();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].ply, 1);
    EXPECT_EQ(moves[0].side, CCStatic::SIDE_RED);
    EXPECT_EQ(moves[1].side, CCStatic::SIDE_BLACK);
    // Black mates in one after red's move, and has mated after its own.
    EXPECT_EQ(moves[0].redScore, -(CCStatic::MATE_VALUE - 1));
    EXPECT_EQ(moves[1].redScore, -CCStatic::MATE_VALUE);
    EXPECT_EQ(moves[1].grade, MoveGrade::Best);
    EXPECT_EQ(review->counts()[CCStatic::SIDE_RED].of(MoveGrade::Blunder), 1);
    EXPECT_EQ(review->counts()[CCStatic::SIDE_BLACK].of(MoveGrade::Best), 1);
    EXPECT_EQ(review->counts()[CCStatic::SIDE_BLACK].of(MoveGrade::Blunder), 0);
}

TEST(GameReview, AForcedMoveIsScoredThroughThePositionAfterIt) {
    // Red's king is checked on its file and only the chariot can block,
    // which black takes with mate.
    const auto review = reviewed("4k4/9/9/9/3r5/9/9/R8/9/3K5 w", "a2d2");
    ASSERT_EQ(review->reviewed().size(), 1u);
    EXPECT_EQ(review->reviewed()[0].grade, MoveGrade::Best);
    EXPECT_EQ(moveToIccs(review->reviewed()[0].bestMove), "a2d2");
    EXPECT_EQ(review->redScoreOf(1), -(CCStatic::MATE_VALUE - 1));
    EXPECT_EQ(review->redScoreOf(0), -(CCStatic::MATE_VALUE - 2));
}

TEST(GameReview, TheEnginesOwnMoveIsAlwaysBest) {
    // Both sides at depth 3, every seventh ply random: here and there the
    // search after the engine's own move sees a mate or a loss the search
    // before it missed, which its move is not to be blamed for.
    const auto review =
        reviewed(kStartFen,
                 "b0c2 b9c7 a0a1 a9a8 a1d1 a8f8 h0i2 h9g7 i0i1 g6g5 i1f1 i9i8 c3c4 c7e8 h2g2 e8f6 "
                 "g2g5 g9i7 g5g6 i8h8 d1b1 b7b1 f1b1 h7h3 b2b6 e6e5 g6c6 f8a8 b6f6 a8f8 f6a6 g7f5 "
                 "b1b5 h3h5 c2a1 e5e4 b5b9 f5e3 b9c9 e3c4 a1b3 h5h0 i2h0 h8h0 a6a9 c4e3 c9c8 d9e8 "
                 "b3d2 f8f0 e0e1 h0h1");
    ASSERT_EQ(review->reviewed().size(), 52u);
    int enginesOwn = 0;
    for (const ReviewedMove& move : review->reviewed()) {
        if (move.move != move.bestMove) continue;
        ++enginesOwn;
        EXPECT_EQ(move.grade, MoveGrade::Best) << "ply " << move.ply;
    }
    EXPECT_GT(enginesOwn, 20);
}

TEST(GameReview, StopsBeforeAMoveThatCannotBePlayed) {
    const auto review = reviewed(kStartFen, "h2e2 h9g7 h2e3 b9c7");
    EXPECT_TRUE(review->finished());
    EXPECT_EQ(review->positionsAnalysed(), 3);
    EXPECT_EQ(review->reviewed().size(), 2u);
}

}  // namespace
