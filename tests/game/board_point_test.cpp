#include <gtest/gtest.h>

#include "engine/Notation.h"
#include "game/BoardPoint.h"

namespace {

struct PointCase {
    const char* iccs;
    int row, column, cell;
    uint8_t square;
};

// Every name of a point says the same point, the corners and the palace
// centres included.
TEST(BoardPoint, EveryNameOfAPointAgrees) {
    const PointCase cases[] = {
        {"a9", 0, 0, 0, 0x33},  {"i9", 0, 8, 8, 0x3B},  {"e9", 0, 4, 4, 0x37},
        {"h2", 7, 7, 70, 0xAA}, {"a0", 9, 0, 81, 0xC3}, {"i0", 9, 8, 89, 0xCB},
        {"e1", 8, 4, 76, 0xB7},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.iccs);
        const auto point = BoardPoint::ofIccs(c.iccs);
        ASSERT_TRUE(point);
        EXPECT_EQ(*point, (BoardPoint{c.row, c.column}));
        EXPECT_EQ(point->cell(), c.cell);
        EXPECT_EQ(point->square(), c.square);
        EXPECT_EQ(point->iccs(), c.iccs);
        EXPECT_EQ(BoardPoint::ofCell(c.cell), point);
        EXPECT_EQ(BoardPoint::ofSquare(c.square), point);
    }
    EXPECT_EQ(BoardPoint::ofIccs("A0"), BoardPoint::ofIccs("a0"));
}

TEST(BoardPoint, NamesOffTheBoardGiveNoPoint) {
    for (const char* bad : {"", "j0", "a", "a10", "J0"})
        EXPECT_FALSE(BoardPoint::ofIccs(bad)) << bad;
    for (int cell : {-1, 90}) EXPECT_FALSE(BoardPoint::ofCell(cell)) << cell;
    // The engine board's margin: squares beside and beyond the 90 points.
    for (uint8_t square : {0x00, 0x32, 0x3C, 0x23, 0xD3})
        EXPECT_FALSE(BoardPoint::ofSquare(square));
    EXPECT_FALSE(BoardPoint::at(10, 0));
    EXPECT_FALSE(BoardPoint::at(0, 9));
}

TEST(BoardPoint, MovesJoinTwoPointsAsTheEngineEncodesThem) {
    const BoardPoint from = *BoardPoint::ofIccs("h2"), to = *BoardPoint::ofIccs("e2");
    const uint16_t move = moveBetween(from, to);
    EXPECT_EQ(move, iccsToMove("h2e2"));
    EXPECT_EQ(moveSource(move), from);
    EXPECT_EQ(moveTarget(move), to);
}

}  // namespace
