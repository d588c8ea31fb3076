#include <gtest/gtest.h>

#include <fstream>

#include "DrawingSupport.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "runtime/RenderTarget.h"
#include "runtime/Texture.h"

namespace rt {
namespace {

using testing::describe;
using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;
using testing::near;

class Square : public Node {
public:
    static Square* create(Rect area, Color4B color) {
        auto* s = new Square;
        s->area_ = area;
        s->color_ = color;
        return s;
    }
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.drawRect(area_, world, color_);
    }

private:
    Rect area_;
    Color4B color_;
};

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.valid());
        renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
    }
    Renderer& renderer() { return surface.renderer(); }
    Color4B at(float x, float y) const { return testing::pixelAt(surface, {x, y}); }

    OffscreenSurface surface{100, 100};
};

TEST_F(RenderTargetTest, CapturesATreeAndShowsItCentredOnItsPosition) {
    RefPtr<Node> tree(Node::create());
    tree->addChild(Square::create({0, 0, 50, 100}, kRed));    // left half of the area
    tree->addChild(Square::create({50, 0, 50, 100}, kBlue));  // right half
    RefPtr<RenderTarget> target(RenderTarget::create(100, 100));
    ASSERT_TRUE(target->capture(renderer(), *tree));

    // Shown at half size centred on (50, 50): it covers 25..75.
    target->setPosition(50, 50);
    target->setScale(0.5f);
    target->visit(renderer(), AffineTransform::identity());
    EXPECT_TRUE(near(at(35, 50), kRed)) << describe(at(35, 50));
    EXPECT_TRUE(near(at(65, 50), kBlue));
    EXPECT_TRUE(near(at(10, 50), kBlack));
    EXPECT_TRUE(near(at(90, 50), kBlack));
}

TEST_F(RenderTargetTest, CaptureAreaChoosesTheDesignRectangle) {
    RefPtr<Node> tree(Square::create({200, 200, 20, 20}, kWhite));
    RefPtr<RenderTarget> target(RenderTarget::create(40, 40));
    target->setCaptureArea({190, 190, 40, 40});
    ASSERT_TRUE(target->capture(renderer(), *tree));
    SurfacePtr pixels = target->readPixels(renderer());
    ASSERT_TRUE(pixels);
    target->setAnchorPoint({0, 0});
    target->visit(renderer(), AffineTransform::identity());
    EXPECT_TRUE(near(at(20, 20), kWhite)) << describe(at(20, 20));
    EXPECT_TRUE(near(at(5, 5), kBlack));
    EXPECT_TRUE(near(at(35, 35), kBlack));
}

TEST_F(RenderTargetTest, BlurSpreadsAnEdgeAndRepeatsOnEveryCall) {
    RefPtr<Node> tree(Square::create({0, 0, 50, 100}, kWhite));
    RefPtr<RenderTarget> target(RenderTarget::create(100, 100));
    ASSERT_TRUE(target->capture(renderer(), *tree, kBlack));
    target->setAnchorPoint({0, 0});
    auto edgeProfile = [&] {
        renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
        target->visit(renderer(), AffineTransform::identity());
        return std::vector<int>{at(44, 50).r, at(49, 50).r, at(50, 50).r, at(55, 50).r};
    };
    EXPECT_EQ(edgeProfile(), (std::vector<int>{255, 255, 0, 0}));
    ASSERT_TRUE(target->blur(renderer(), 3));
    const std::vector<int> once = edgeProfile();
    EXPECT_EQ(once[0], 255);
    EXPECT_GT(once[1], 128);
    EXPECT_LT(once[1], 255);
    EXPECT_GT(once[2], 0);
    EXPECT_LT(once[2], 128);
    EXPECT_EQ(once[3], 0);
    ASSERT_TRUE(target->blur(renderer(), 3));
    const std::vector<int> twice = edgeProfile();
    EXPECT_LT(twice[0], 255);
    EXPECT_GT(twice[3], 0);
}

TEST_F(RenderTargetTest, SavesAPngAndRefusesBadSizes) {
    testing::ScratchFolder scratch;
    RefPtr<Node> tree(Square::create({0, 0, 10, 10}, kRed));
    RefPtr<RenderTarget> target(RenderTarget::create(10, 10));
    ASSERT_TRUE(target->capture(renderer(), *tree));
    const std::string path = (scratch / "target.png").string();
    ASSERT_TRUE(target->savePng(renderer(), path));
    RefPtr<Texture> back = Texture::fromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 10);
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
    EXPECT_EQ(RenderTarget::create(10, -1), nullptr);
}

TEST_F(RenderTargetTest, APictureWhoseHeaderClaimsAHugeSizeIsNotDecoded) {
    testing::ScratchFolder scratch;
    testing::LogCapture log;
    // A PNG signature and an IHDR chunk claiming 60000 x 60000, and no pixels.
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                    0,    13,  'I',  'H',  'D',  'R',  0,    0,    0xea, 0x60,
                                    0,    0,   0xea, 0x60, 8,    6,    0,    0,    0};
    const std::string path = (scratch / "huge.png").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    EXPECT_EQ(Texture::fromFile(path), nullptr);
    EXPECT_EQ(log.countContaining("claims 60000 x 60000 pixels"), 1u);
}

}  // namespace
}  // namespace rt
