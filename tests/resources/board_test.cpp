// The board picture fits the game's cell geometry: its size follows from the
// piece size, and the cell centres the game computes fall on its lines.

#include <gtest/gtest.h>

#include <cmath>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

// Pixels per design point: the runtime shows one picture pixel per point.
constexpr double kPixelsPerPoint = 1.0;
constexpr double kInsetPoints = 5.0;

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        board_ = loadRgba(resourceRoot() / "images/board.png");
        ASSERT_TRUE(board_);
        const auto frames = readSheetFrames(resourceRoot() / "games.plist");
        ASSERT_TRUE(frames.count("8.png"));
        piece_ = frames.at("8.png").width;
    }

    // The centre of a cell as the game places it, from the picture's
    // top-left corner, in pixels.
    double cellX(int column) const {
        return kInsetPoints * kPixelsPerPoint + piece_ * 0.5 + piece_ * 1.038 * column;
    }
    double cellY(int row) const {
        return kInsetPoints * kPixelsPerPoint + piece_ * 0.5 + piece_ * 1.08 * row;
    }

    // The darkest brightness in the 5 x 5 pixels around a point.
    int darkestNear(double x, double y) const {
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                SDL_Color c = pixelAt(*board_, static_cast<int>(std::lround(x)) + dx,
                                      static_cast<int>(std::lround(y)) + dy);
                darkest = std::min(darkest, (c.r * 3 + c.g * 6 + c.b) / 10);
            }
        }
        return darkest;
    }

    Surface board_{nullptr, SDL_FreeSurface};
    int piece_ = 0;
};

TEST_F(Board, IsTheGridPlusTheInsetAndHalfAPieceOnEverySide) {
    const double margin = kInsetPoints * kPixelsPerPoint + piece_ * 0.5;
    EXPECT_NEAR(board_->w, 2 * margin + piece_ * 1.038 * 8, 1.0);
    EXPECT_NEAR(board_->h, 2 * margin + piece_ * 1.08 * 9, 1.0);
}

TEST_F(Board, EveryCellCentreLiesOnAnInkedIntersection) {
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            EXPECT_LT(darkestNear(cellX(column), cellY(row)), 110)
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(Board, TheSquaresBetweenTheLinesAreBareWood) {
    for (int row = 0; row < 9; ++row) {
        if (row == 4) continue;  // the river carries its inscription
        for (int column = 0; column < 8; ++column) {
            const bool palace = (column == 3 || column == 4) && (row <= 1 || row >= 7);
            if (palace) continue;  // crossed by the diagonals
            const double x = (cellX(column) + cellX(column + 1)) / 2;
            const double y = (cellY(row) + cellY(row + 1)) / 2;
            EXPECT_GT(darkestNear(x, y), 140) << "row " << row << " column " << column;
        }
    }
}

TEST_F(Board, TheInnerFilesStopAtTheRiverAndTheEdgeFilesCrossIt) {
    const double midRiver = (cellY(4) + cellY(5)) / 2;
    for (int column : {1, 4, 7}) {
        EXPECT_GT(darkestNear(cellX(column), midRiver), 140) << "column " << column;
    }
    for (int column : {0, 8}) {
        EXPECT_LT(darkestNear(cellX(column), midRiver), 110) << "column " << column;
    }
}

}  // namespace
}  // namespace resources_test
