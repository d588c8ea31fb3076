#include <gtest/gtest.h>

#include <limits>

#include "DrawingSupport.h"
#include "ScratchFolder.h"
#include "runtime/ProgressTimer.h"
#include "runtime/Texture.h"

namespace rt {
namespace {

using testing::kBlack;
using testing::kWhite;
using testing::near;

// A white 80 x 80 sprite drawn through a timer whose bottom left is at (10, 10).
class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.valid());
        const std::string path = (scratch / "white.png").string();
        ASSERT_TRUE(testing::writePicture(path, 80, 80, {{0, 0, 80, 80, kWhite}}));
        texture = Texture::fromFile(path);
        ASSERT_TRUE(texture);
        timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
        timer->setAnchorPoint({0, 0});
        timer->setPosition(10, 10);
    }
    void show() {
        surface.renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
        timer->visit(surface.renderer(), AffineTransform::identity());
    }
    // Whether the sprite shows at fraction (u, v) of its area.
    bool shown(float u, float v) const {
        return near(testing::pixelAt(surface, {10 + 80 * u, 10 + 80 * v}), kWhite, 30);
    }

    testing::ScratchFolder scratch;
    OffscreenSurface surface{100, 100};
    RefPtr<Texture> texture;
    RefPtr<ProgressTimer> timer;
};

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    struct Case {
        float percent;
        bool reverse;
        std::vector<Vec2> on, off;
    };
    const Case cases[] = {
        {0, false, {}, {{0.6f, 0.9f}, {0.5f, 0.2f}}},
        {25, false, {{0.7f, 0.7f}}, {{0.7f, 0.3f}, {0.3f, 0.7f}}},
        {50, false, {{0.7f, 0.7f}, {0.7f, 0.3f}}, {{0.3f, 0.3f}, {0.3f, 0.7f}}},
        {60, false, {{0.45f, 0.1f}}, {{0.1f, 0.45f}}},
        {90, false, {{0.1f, 0.45f}, {0.3f, 0.3f}}, {{0.4f, 0.9f}}},
        {100, false, {{0.4f, 0.9f}, {0.6f, 0.9f}, {0.1f, 0.1f}}, {}},
        {25, true, {{0.3f, 0.7f}}, {{0.7f, 0.7f}, {0.3f, 0.3f}}},
        {150, false, {{0.4f, 0.9f}, {0.1f, 0.1f}}, {}},  // clamped to 100
        {std::numeric_limits<float>::quiet_NaN(), false, {}, {{0.6f, 0.9f}, {0.4f, 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << (c.reverse ? " reversed" : ""));
        timer->setType(ProgressTimer::Type::Radial);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        show();
        for (Vec2 p : c.on) EXPECT_TRUE(shown(p.x, p.y)) << p.x << "," << p.y;
        for (Vec2 p : c.off) EXPECT_FALSE(shown(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsRate) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        std::vector<Vec2> on, off;
    };
    const Case cases[] = {
        {"left to right", {0, 0}, {1, 0}, {{0.2f, 0.9f}, {0.2f, 0.1f}}, {{0.7f, 0.5f}}},
        {"right to left", {1, 0}, {1, 0}, {{0.8f, 0.5f}}, {{0.3f, 0.5f}}},
        {"bottom up", {0, 0}, {0, 1}, {{0.9f, 0.2f}}, {{0.1f, 0.8f}}},
        {"from the centre both ways",
         {0.5f, 0.5f},
         {1, 1},
         {{0.5f, 0.5f}, {0.3f, 0.3f}},
         {{0.1f, 0.1f}, {0.9f, 0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(50);
        show();
        for (Vec2 p : c.on) EXPECT_TRUE(shown(p.x, p.y)) << p.x << "," << p.y;
        for (Vec2 p : c.off) EXPECT_FALSE(shown(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(ProgressTimerTest, WithoutSpriteNothingIsDrawn) {
    RefPtr<ProgressTimer> empty(ProgressTimer::create());
    empty->setPercentage(100);
    surface.renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
    empty->visit(surface.renderer(), AffineTransform::identity());
    EXPECT_EQ(empty->contentSize(), Size(0, 0));
    EXPECT_EQ(surface.renderer().trianglesThisFrame(), 0);
}

}  // namespace
}  // namespace rt
