// The opening position drawn by the game's own runtime: the sheet loads, its
// frames resolve, and the game's cell geometry puts every piece on its
// intersection of the board picture. The picture is kept for a look in the
// temporary folder as xq_opening_position.png.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ResourceFiles.h"
#include "runtime/Node.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/TextureCache.h"

namespace resources_test {
namespace {

const std::array<const char*, 10> kOpening = {
    "rnbakabnr", ".........", ".c.....c.", "p.p.p.p.p", ".........",
    ".........", "P.P.P.P.P", ".C.....C.", ".........", "RNBAKABNR",
};

std::string frameOf(char piece) {
    const std::string order = "KABNRCPekabnrcp";
    return std::to_string(8 + order.find(piece)) + ".png";
}

class OpeningPosition : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rt::spriteFrameCache().addSpriteFramesWithFile(
            (resourceRoot() / "games.plist").string()));
        board_ = rt::Sprite::create((resourceRoot() / "images/board.png").string());
        ASSERT_NE(board_, nullptr);
        const rt::RefPtr<rt::Sprite> king = rt::Sprite::createWithSpriteFrameName("8.png");
        ASSERT_TRUE(king);
        piece_ = king->contentSize().width;
    }
    void TearDown() override {
        rt::spriteFrameCache().removeSpriteFrames();
        rt::textureCache().removeAllTextures();
    }

    // The board centred in a window of its own size, and the cell centres as
    // the game computes them (design y up).
    rt::Vec2 centre(int row, int column) const {
        const rt::Size size = board_->contentSize();
        const float left = 5.0f, top = size.height - 5.0f;
        return {left + piece_ * 1.038f * column + piece_ * 0.5f,
                top - piece_ * 1.08f * row - piece_ * 0.5f};
    }

    // Draws the board and the given pieces; returns the surface.
    std::unique_ptr<rt::OffscreenSurface> draw(bool withPieces, bool withBlank) {
        const rt::Size size = board_->contentSize();
        auto surface = std::make_unique<rt::OffscreenSurface>(int(size.width), int(size.height));
        rt::RefPtr<rt::Node> root(rt::Node::create());
        board_->removeFromParent();
        board_->setPosition(size.width / 2, size.height / 2);
        root->addChild(board_.get());
        for (int row = 0; withPieces && row < 10; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (kOpening[row][column] == '.') continue;
                rt::Sprite* piece =
                    rt::Sprite::createWithSpriteFrameName(frameOf(kOpening[row][column]));
                piece->setPosition(centre(row, column));
                root->addChild(piece);
            }
        }
        if (withBlank) {
            rt::Sprite* blank = rt::Sprite::createWithSpriteFrameName("15.png");
            blank->setPosition(centre(4, 4));
            root->addChild(blank);
        }
        surface->renderer().beginFrame(size, 1, {0, 0}, {0, 0, 0, 255});
        root->visit(surface->renderer(), rt::AffineTransform::identity());
        return surface;
    }

    // Counts, in the 7 x 7 pixels around a design point, those that pass.
    template <typename Test>
    int countNear(const rt::OffscreenSurface& surface, rt::Vec2 p, Test test) const {
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const rt::Color4B c =
                    surface.pixel(int(p.x) + dx, surface.height() - 1 - int(p.y) + dy);
                if (test(c)) ++count;
            }
        }
        return count;
    }

    rt::RefPtr<rt::Sprite> board_;
    float piece_ = 0;
};

bool isRedInk(rt::Color4B c) {
    return c.r > 120 && c.r > c.g + 70 && c.r > c.b + 70;
}
bool isDarkInk(rt::Color4B c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10 < 80;
}

TEST_F(OpeningPosition, EveryPieceSitsOnItsIntersectionWithItsColour) {
    ASSERT_GT(piece_, 0);
    auto surface = draw(true, false);
    ASSERT_TRUE(surface->valid());
    surface->renderer().savePng(
        (std::filesystem::temp_directory_path() / "xq_opening_position.png").string());
    // the engraved ring of each disc lies 41/112 of the piece size from its
    // centre: red on red pieces, black on black ones
    const float ring = piece_ * 41.0f / 112.0f;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const char piece = kOpening[row][column];
            if (piece == '.') continue;
            for (rt::Vec2 offset : {rt::Vec2(ring, 0), rt::Vec2(-ring, 0)}) {
                const rt::Vec2 p = centre(row, column) + offset;
                const int red = countNear(*surface, p, isRedInk);
                const int dark = countNear(*surface, p, isDarkInk);
                if (std::isupper(piece)) {
                    EXPECT_GT(red, 3) << piece << " at " << row << "," << column;
                } else {
                    EXPECT_EQ(red, 0) << piece << " at " << row << "," << column;
                    EXPECT_GT(dark, 3) << piece << " at " << row << "," << column;
                }
            }
        }
    }
}

TEST_F(OpeningPosition, EmptyIntersectionsShowTheBoardLines) {
    auto surface = draw(true, false);
    for (int row : {1, 4, 5, 8}) {
        for (int column = 0; column < 9; ++column) {
            EXPECT_GT(countNear(*surface, centre(row, column), isDarkInk), 0)
                << row << "," << column;
        }
    }
}

TEST_F(OpeningPosition, TheBlankPlaceholderChangesNoPixel) {
    auto without = draw(false, false);
    auto with = draw(false, true);
    const rt::Vec2 p = centre(4, 4);
    for (int dy = -int(piece_ / 2); dy < int(piece_ / 2); ++dy) {
        for (int dx = -int(piece_ / 2); dx < int(piece_ / 2); ++dx) {
            const int x = int(p.x) + dx, y = without->height() - 1 - int(p.y) + dy;
            const rt::Color4B a = without->pixel(x, y), b = with->pixel(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << dx << "," << dy;
        }
    }
}

}  // namespace
}  // namespace resources_test
