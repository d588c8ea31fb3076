// The sheet games.plist holds the frames the board needs, laid out inside
// its texture without overlap, and the pictures are what the frames say.

#include <gtest/gtest.h>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

const char* const kRedPieces[] = {"8.png",  "9.png",  "10.png", "11.png",
                                  "12.png", "13.png", "14.png"};
const char* const kBlackPieces[] = {"16.png", "17.png", "18.png", "19.png",
                                    "20.png", "21.png", "22.png"};

class SpriteSheet : public ::testing::Test {
protected:
    void SetUp() override {
        frames_ = readSheetFrames(resourceRoot() / "games.plist");
        ASSERT_FALSE(frames_.empty()) << "games.plist unreadable";
        texture_ = loadRgba(resourceRoot() / "games.png");
        ASSERT_TRUE(texture_) << "games.png unreadable";
    }

    const FrameRect& frame(const std::string& name) { return frames_.at(name); }

    // Pixels of a frame's middle half whose colour is clearly red ink.
    int redInkPixels(const std::string& name) {
        const FrameRect& f = frame(name);
        int count = 0;
        for (int y = f.y + f.height / 4; y < f.y + 3 * f.height / 4; ++y) {
            for (int x = f.x + f.width / 4; x < f.x + 3 * f.width / 4; ++x) {
                SDL_Color c = pixelAt(*texture_, x, y);
                if (c.a > 200 && c.r > 120 && c.r > c.g + 70 && c.r > c.b + 70) ++count;
            }
        }
        return count;
    }

    std::map<std::string, FrameRect> frames_;
    Surface texture_{nullptr, SDL_FreeSurface};
};

TEST_F(SpriteSheet, HoldsEveryPieceAndBothMarkers) {
    for (int n = 8; n <= 22; ++n) EXPECT_TRUE(frames_.count(std::to_string(n) + ".png")) << n;
    EXPECT_TRUE(frames_.count("select.png"));
    EXPECT_TRUE(frames_.count("indicator.png"));
}

TEST_F(SpriteSheet, FramesLieInsideTheTextureAndNeverOverlap) {
    for (const auto& [name, f] : frames_) {
        EXPECT_GE(f.x, 0) << name;
        EXPECT_GE(f.y, 0) << name;
        EXPECT_LE(f.x + f.width, texture_->w) << name;
        EXPECT_LE(f.y + f.height, texture_->h) << name;
    }
    for (auto a = frames_.begin(); a != frames_.end(); ++a) {
        for (auto b = std::next(a); b != frames_.end(); ++b) {
            const FrameRect &p = a->second, &q = b->second;
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x ||
                               p.y + p.height <= q.y || q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
        }
    }
}

TEST_F(SpriteSheet, PiecesShareOneSquareSizeAndMarkersReachBeyondIt) {
    const FrameRect& king = frame("8.png");
    EXPECT_EQ(king.width, king.height);
    for (int n = 8; n <= 22; ++n) {
        const FrameRect& f = frame(std::to_string(n) + ".png");
        EXPECT_EQ(f.width, king.width) << n;
        EXPECT_EQ(f.height, king.height) << n;
    }
    // the markers lie under the pieces, so they must be larger to show
    EXPECT_GT(frame("select.png").width, king.width);
    EXPECT_GT(frame("indicator.png").width, king.width);
}

TEST_F(SpriteSheet, TheBlankPlaceholderShowsNothing) {
    const FrameRect& f = frame("15.png");
    for (int y = f.y; y < f.y + f.height; ++y) {
        for (int x = f.x; x < f.x + f.width; ++x) {
            ASSERT_EQ(pixelAt(*texture_, x, y).a, 0) << "at " << x - f.x << "," << y - f.y;
        }
    }
}

TEST_F(SpriteSheet, PiecesAreOpaqueDiscsWithTransparentCorners) {
    for (int n = 8; n <= 22; ++n) {
        if (n == 15) continue;
        const FrameRect& f = frame(std::to_string(n) + ".png");
        EXPECT_EQ(pixelAt(*texture_, f.x + f.width / 2, f.y + f.height / 2 - f.height / 3).a, 255)
            << n;
        EXPECT_EQ(pixelAt(*texture_, f.x + 1, f.y + 1).a, 0) << n;
    }
}

TEST_F(SpriteSheet, RedPiecesCarryRedInkAndBlackPiecesNone) {
    for (const char* name : kRedPieces) EXPECT_GT(redInkPixels(name), 150) << name;
    for (const char* name : kBlackPieces) EXPECT_LT(redInkPixels(name), 10) << name;
}

}  // namespace
}  // namespace resources_test
