#include <gtest/gtest.h>

#include <string>

#include "PositionRules.h"
#include "engine/GameData.h"

using namespace endgames;

namespace {

std::string faultOf(const char* fen) {
    CCGameData pos;
    pos.setupNew(fen);
    return positionFault(pos);
}

struct FaultCase {
    const char* fen;
    const char* fault;  // empty: the position is legal
};

TEST(PositionRules, JudgesEveryKindOfPlacement) {
    const FaultCase cases[] = {
        {"2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w", ""},
        {"8r/3nak2r/3a5/2pN2C2/2b1R1b1n/3p1p2c/9/5p3/4p4/5K1c1 w", ""},
        // Red pawns across the river and elephants on their far points.
        {"2b1k1b2/9/P3P3P/9/9/2B3B2/9/9/9/4K4 w", ""},
        {"3k5/9/9/9/9/9/9/9/9/3K5 w", "the kings face each other with nothing between them"},
        {"9/9/9/3k5/9/9/9/9/9/4K4 w", "the black king on d6 stands outside its palace"},
        {"3k5/9/9/9/9/9/9/9/9/4K3A w", "the red advisor on i0 stands where an advisor never can"},
        {"3ka4/9/9/9/9/9/9/9/9/5K3 w", "the black advisor on e9 stands where an advisor never can"},
        {"3k5/9/9/9/9/2b6/9/9/9/5K3 w",
         "the black elephant on c4 stands where an elephant never can"},
        {"3k5/9/9/9/9/9/9/P8/9/5K3 w", "the red soldier on a2 stands behind its starting rank"},
        {"3k5/9/9/9/9/9/1P7/9/9/5K3 w", "the red soldier on b3 stands where a soldier never comes"},
        {"3k5/p8/9/9/9/9/9/9/9/5K3 w", "the black soldier on a8 stands behind its starting rank"},
        {"3k5/9/9/9/9/P8/P8/9/9/5K3 w", "red has two soldiers before the river on file a"},
        {"3k5/9/9/9/9/9/9/9/9/9 w", "red has no king"},
        {"3k5/9/9/3R5/9/9/9/9/9/5K3 w", "black is in check with red to move"},
        {"3k5/9/9/9/9/9/9/9/9/5K3 b", "black is to move"},
    };
    for (const auto& c : cases) EXPECT_EQ(faultOf(c.fen), c.fault) << c.fen;
}

TEST(PositionRules, CountsPiecesAgainstTheStartingSet) {
    // The FEN reader refuses a third chariot, so it is put on the board directly.
    CCGameData pos;
    pos.setupNew("3k5/9/9/9/9/9/9/9/rr7/5K3 w");
    ASSERT_EQ(positionFault(pos), "");
    pos.addPiece(0xB5, 16 + CCStatic::PIECE_ROOK);
    EXPECT_EQ(positionFault(pos), "black has more than 2 chariots");
}

TEST(PositionRules, AcceptsOnlyTheTableFenForm) {
    EXPECT_EQ(placementOf("3k5/9/9/9/9/9/9/9/9/5K3 w"), "3k5/9/9/9/9/9/9/9/9/5K3");
    const char* malformed[] = {
        "3k5/9/9/9/9/9/9/9/9/5K3 b",
        "3k5/9/9/9/9/9/9/9/9/5K3 w - - 0 1",
        "3k5/9/9/9/9/9/9/9/5K3 w",
        "3k6/9/9/9/9/9/9/9/9/5K3 w",
        "3k5/9/9/9/9/9/9/9/9/5K3/9 w",
        "3k5/9/9/9/9/9/9/9/9/5K2 w",
        "3x5/9/9/9/9/9/9/9/9/5K3 w",
        "3k5/9/9/9/9/9/9/9/9/5K3w",
        "",
    };
    for (const char* fen : malformed) EXPECT_EQ(placementOf(fen), "") << fen;
}

TEST(PositionRules, AMirrorImageIsTheSamePosition) {
    EXPECT_EQ(mirroredPlacement("2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4"),
              "5ar2/1Rck5/2Na5/2n6/9/9/9/9/1r1p1p3/4K4");
    EXPECT_EQ(distinctnessKey("2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w"),
              distinctnessKey("5ar2/1Rck5/2Na5/2n6/9/9/9/9/1r1p1p3/4K4 w"));
    EXPECT_NE(distinctnessKey("2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w"),
              distinctnessKey("2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/3K5 w"));
}

}  // namespace
