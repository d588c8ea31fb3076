#include "runtime/Renderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "DrawingSupport.h"
#include "ScratchFolder.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/Texture.h"

namespace rt {
namespace {

using testing::describe;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::near;
using testing::pixelAt;

// A 20 x 20 picture in four quadrants: red top left, green top right, blue
// bottom left, white bottom right. Any turn or mirror shows in the probes.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.valid());
        const std::string path = (scratch / "quadrants.png").string();
        ASSERT_TRUE(testing::writePicture(path, 20, 20,
                                          {{0, 0, 10, 10, kRed},
                                           {10, 0, 10, 10, kGreen},
                                           {0, 10, 10, 10, kBlue},
                                           {10, 10, 10, 10, kWhite}}));
        quadrants = Texture::fromFile(path);
        ASSERT_TRUE(quadrants);
        renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
    }

    Renderer& renderer() { return surface.renderer(); }
    Color4B at(float x, float y) const { return pixelAt(surface, {x, y}); }

    testing::ScratchFolder scratch;
    OffscreenSurface surface{100, 100};
    RefPtr<Texture> quadrants;
};

AffineTransform rotation(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

AffineTransform translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

TEST_F(RendererTest, QuadFollowsTheFullAffineTransform) {
    struct Case {
        const char* name;
        AffineTransform transform;
        // Design points where each quadrant must land.
        Vec2 topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"placed", translation(40, 40), {45, 55}, {55, 55}, {45, 45}, {55, 45}},
        {"scaled twice",
         translation(30, 30) * AffineTransform{2, 0, 0, 2, 0, 0},
         {40, 60},
         {60, 60},
         {40, 40},
         {60, 40}},
        // A quarter turn to the left: the top left quadrant goes to the bottom left.
        {"turned left", translation(60, 40) * rotation(90), {45, 45}, {45, 55}, {55, 45}, {55, 55}},
        // Mirrored by a negative scale: left and right swap.
        {"mirrored",
         translation(60, 40) * AffineTransform{-1, 0, 0, 1, 0, 0},
         {55, 55},
         {45, 55},
         {55, 45},
         {45, 45}},
        {"upside down",
         translation(40, 60) * AffineTransform{1, 0, 0, -1, 0, 0},
         {45, 45},
         {55, 45},
         {45, 55},
         {55, 55}},
        {"half turn", translation(60, 60) * rotation(180), {55, 45}, {45, 45}, {55, 55}, {45, 55}},
        {"quarter turn right",
         translation(40, 60) * rotation(-90),
         {55, 55},
         {55, 45},
         {45, 55},
         {45, 45}},
        // Shear along x by one: the top row moves right by the height.
        {"sheared",
         translation(20, 40) * AffineTransform{1, 0, 1, 1, 0, 0},
         {40, 55},
         {50, 55},
         {27, 45},
         {37, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
        renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, false, {0, 0, 20, 20}, c.transform,
                            kWhite);
        EXPECT_TRUE(near(at(c.topLeft.x, c.topLeft.y), kRed))
            << describe(at(c.topLeft.x, c.topLeft.y));
        EXPECT_TRUE(near(at(c.topRight.x, c.topRight.y), kGreen));
        EXPECT_TRUE(near(at(c.bottomLeft.x, c.bottomLeft.y), kBlue));
        EXPECT_TRUE(near(at(c.bottomRight.x, c.bottomRight.y), kWhite));
    }
}

TEST_F(RendererTest, RotatedSourceAndFlipsPickTheRightTexels) {
    // The source rectangle stored turned a quarter clockwise: a 20 x 20
    // square turned is still the quadrant picture, with its corners moved.
    renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, true, {0, 0, 20, 20}, translation(10, 10),
                        kWhite);
    // Stored turned clockwise means the shown picture's top left lies at the
    // texture's top right.
    EXPECT_TRUE(near(at(15, 25), kGreen)) << describe(at(15, 25));
    EXPECT_TRUE(near(at(25, 25), kWhite)) << describe(at(25, 25));
    EXPECT_TRUE(near(at(15, 15), kRed)) << describe(at(15, 15));
    EXPECT_TRUE(near(at(25, 15), kBlue)) << describe(at(25, 15));

    renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, false, {0, 0, 20, 20}, translation(60, 10),
                        kWhite, kBlendNormal, true, false);
    EXPECT_TRUE(near(at(65, 25), kGreen));
    EXPECT_TRUE(near(at(75, 25), kRed));
    renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, false, {0, 0, 20, 20}, translation(60, 60),
                        kWhite, kBlendNormal, false, true);
    EXPECT_TRUE(near(at(65, 75), kBlue));
    EXPECT_TRUE(near(at(65, 65), kRed));

    // A stored-turned frame on a node turned a quarter to the left.
    renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, true, {0, 0, 20, 20},
                        translation(60, 40) * rotation(90), kWhite);
    EXPECT_TRUE(near(at(45, 55), kWhite)) << describe(at(45, 55));
    EXPECT_TRUE(near(at(55, 55), kBlue));
    EXPECT_TRUE(near(at(45, 45), kGreen));
    EXPECT_TRUE(near(at(55, 45), kRed));
}

TEST_F(RendererTest, TintOpacityAndBlendModesMix) {
    struct Case {
        const char* name;
        Color4B under, color;
        BlendFunc blend;
        Color4B expected;
    };
    const Case cases[] = {
        {"tinted", kBlack, {255, 128, 0, 255}, kBlendNormal, {255, 128, 0, 255}},
        {"half opaque", kBlue, {255, 0, 0, 128}, kBlendNormal, {128, 0, 127, 255}},
        {"additive", {0, 0, 200, 255}, {200, 0, 100, 255}, kBlendAdditive, {200, 0, 255, 255}},
        {"premultiplied draws as normal",
         kBlue,
         {255, 0, 0, 128},
         kBlendPremultiplied,
         {128, 0, 127, 255}},
        {"blending off", kBlue, {255, 0, 0, 128}, kBlendDisable, {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().beginFrame({100, 100}, 1, {0, 0}, c.under);
        // The white quadrant of the picture passes the colour through.
        renderer().drawQuad(quadrants.get(), {10, 10, 10, 10}, false, {0, 0, 40, 40},
                            translation(30, 30), c.color, c.blend);
        EXPECT_TRUE(near(at(50, 50), c.expected)) << describe(at(50, 50));
        EXPECT_TRUE(near(at(10, 10), c.under));
    }
}

TEST_F(RendererTest, ViewMapsDesignPointsWithScaleAndVisibleOrigin) {
    // A 200 x 200 design seen at half size, its visible part starting at
    // (40, 20): design (60, 30)-(80, 50) covers pixels x 10..20, rows 85..95.
    renderer().beginFrame({100, 100}, 0.5f, {40, 20}, kBlack);
    renderer().drawRect({60, 30, 20, 20}, AffineTransform::identity(), kRed);
    EXPECT_TRUE(near(surface.pixel(12, 92), kRed));
    EXPECT_TRUE(near(surface.pixel(8, 92), kBlack));
    EXPECT_TRUE(near(surface.pixel(12, 83), kBlack));
    EXPECT_TRUE(near(surface.pixel(18, 86), kRed));
}

TEST_F(RendererTest, ClipsNestAsIntersectionsAndPopRestores) {
    renderer().pushClip({10, 10, 50, 50});
    renderer().pushClip({40, 40, 50, 50});  // leaves 40..60 square
    renderer().drawRect({0, 0, 100, 100}, AffineTransform::identity(), kRed);
    EXPECT_TRUE(near(at(50, 50), kRed));
    EXPECT_TRUE(near(at(30, 30), kBlack));
    EXPECT_TRUE(near(at(70, 70), kBlack));
    renderer().popClip();
    renderer().drawRect({0, 0, 100, 100}, AffineTransform::identity(), kGreen);
    EXPECT_TRUE(near(at(30, 30), kGreen));
    EXPECT_TRUE(near(at(70, 70), kBlack));
    renderer().pushClip({80, 80, 5, 5});
    renderer().pushClip({0, 0, 10, 10});  // disjoint: nothing is drawn
    EXPECT_TRUE(renderer().clipIsEmpty());
    renderer().drawRect({0, 0, 100, 100}, AffineTransform::identity(), kBlue);
    EXPECT_TRUE(near(at(5, 5), kBlack));
    EXPECT_TRUE(near(at(82, 82), kBlack));
    renderer().popClip();
    renderer().popClip();
    renderer().popClip();
    renderer().drawRect({0, 0, 100, 100}, AffineTransform::identity(), kBlue);
    EXPECT_TRUE(near(at(90, 90), kBlue));
}

TEST_F(RendererTest, RenderTargetCollectsDrawingAndDrawsLikeAPicture) {
    RefPtr<Texture> target = Texture::renderTarget(renderer().device(), 50, 50);
    ASSERT_TRUE(target);
    renderer().pushClip({0, 0, 30, 30});  // the frame's clip does not reach into the target
    // The target covers the design square (100, 100)-(200, 200).
    renderer().beginTarget(*target, {100, 100, 100, 100});
    renderer().drawRect({100, 150, 50, 50}, AffineTransform::identity(), kRed);
    SurfacePtr inside = renderer().readPixels();
    ASSERT_TRUE(inside);
    renderer().endTarget();
    renderer().popClip();

    renderer().drawQuad(target.get(), {0, 0, 50, 50}, false, {0, 0, 50, 50}, translation(50, 0),
                        kWhite);
    EXPECT_TRUE(near(at(60, 40), kRed)) << describe(at(60, 40));
    EXPECT_TRUE(near(at(90, 40), kBlack));
    EXPECT_TRUE(near(at(60, 10), kBlack));
}

// Fingerprints of a few frames: equal exactly when the frames would draw
// the same, and nothing reaches the pixels while fingerprinting.
TEST_F(RendererTest, FingerprintTellsFramesThatDrawTheSameAndDrawsNothing) {
    RefPtr<Texture> target = Texture::renderTarget(renderer().device(), 20, 20);
    ASSERT_TRUE(target);
    struct Frame {
        Vec2 at{10, 10};
        Color4B tint = kWhite;
        Texture* picture = nullptr;
        Rect clip{0, 0, 100, 100};
        float scale = 1;
    };
    auto print = [&](const Frame& frame) {
        renderer().setFingerprinting(true);
        renderer().beginFrame({100, 100}, frame.scale, {0, 0}, kBlack);
        renderer().pushClip(frame.clip);
        renderer().drawQuad(frame.picture ? frame.picture : quadrants.get(), {0, 0, 20, 20}, false,
                            {0, 0, 20, 20}, translation(frame.at.x, frame.at.y), frame.tint);
        renderer().popClip();
        renderer().endFrame();
        renderer().setFingerprinting(false);
        return renderer().fingerprint();
    };
    const uint64_t still = print({});
    EXPECT_EQ(print({}), still);
    EXPECT_NE(print({.at = {11, 10}}), still);
    EXPECT_NE(print({.tint = {255, 255, 255, 254}}), still);
    EXPECT_NE(print({.picture = target.get()}), still);
    EXPECT_NE(print({.clip = {0, 0, 50, 100}}), still);
    EXPECT_NE(print({.scale = 2}), still);

    // A render target drawn into again shows new pixels under the same name.
    const uint64_t before = print({.picture = target.get()});
    renderer().beginTarget(*target, {0, 0, 20, 20});
    renderer().endTarget();
    EXPECT_NE(print({.picture = target.get()}), before);

    // A freed picture's successor at the same address is another picture.
    const uint64_t first = print({.picture = quadrants.get()});
    quadrants = Texture::fromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_NE(print({.picture = quadrants.get()}), first);

    EXPECT_TRUE(near(at(15, 85), kBlack)) << "fingerprinting drew " << describe(at(15, 85));
}

// The software device draws a picture moved within a pixel the same, so
// such frames share a fingerprint; frames that share one must draw the same
// pixels, on the window's fitted scale and a plain one.
TEST_F(RendererTest, OnASoftwareDeviceFramesWithOneFingerprintDrawTheSamePixels) {
    struct Frame {
        float scale;
        Vec2 at;
        float width = 20;
    };
    const Frame frames[] = {
        {1, {10, 10}},
        {1, {10.3f, 10}},
        {1, {10.99f, 10.5f}},
        {1, {11, 10}},
        {1, {10, 11}},
        {1, {10.6f, 10}, 20.5f},
        {1, {10.2f, 10}, 20.5f},
        {0.959375f, {30, 40}},
        {0.959375f, {30, 40.4f}},
        {0.959375f, {30, 41}},
        {0.959375f, {30, 41.5f}},
        {0.959375f, {30.7f, 40}},
    };
    auto draw = [&](const Frame& frame) {
        renderer().beginFrame({100, 100}, frame.scale, {0, 0}, kBlack);
        renderer().drawQuad(quadrants.get(), {0, 0, 20, 20}, false, {0, 0, frame.width, 20},
                            translation(frame.at.x, frame.at.y), kWhite);
    };
    std::vector<uint64_t> prints;
    std::vector<SurfacePtr> pictures;
    for (const Frame& frame : frames) {
        renderer().setFingerprinting(true);
        draw(frame);
        renderer().setFingerprinting(false);
        prints.push_back(renderer().fingerprint());
        draw(frame);
        pictures.push_back(renderer().readPixels());
        ASSERT_TRUE(pictures.back());
    }
    auto samePixels = [&](size_t a, size_t b) {
        const SDL_Surface* x = pictures[a].get();
        const SDL_Surface* y = pictures[b].get();
        return std::memcmp(x->pixels, y->pixels, size_t(x->pitch) * x->h) == 0;
    };
    int shared = 0;
    for (size_t a = 0; a < prints.size(); ++a) {
        for (size_t b = a + 1; b < prints.size(); ++b) {
            if (prints[a] != prints[b]) continue;
            ++shared;
            EXPECT_TRUE(samePixels(a, b)) << "frames " << a << " and " << b;
        }
    }
    // Moves within a pixel do share: 10 and 10.3 at least.
    EXPECT_EQ(prints[0], prints[1]);
    EXPECT_GE(shared, 2);
    EXPECT_NE(prints[0], prints[3]);
    EXPECT_NE(prints[0], prints[4]);
}

TEST_F(RendererTest, UnbalancedCallsAreLoggedNotFatal) {
    renderer().popClip();
    renderer().endTarget();
    RefPtr<Texture> target = Texture::renderTarget(renderer().device(), 10, 10);
    renderer().beginTarget(*target, {0, 0, 10, 10});
    renderer().endFrame();  // closes the open target
    renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
    renderer().drawRect({0, 0, 10, 10}, AffineTransform::identity(), kRed);
    EXPECT_TRUE(near(at(5, 5), kRed));
    const int badIndices[3] = {0, 1, 7};
    const Vertex vertices[3] = {};
    renderer().drawTriangles(nullptr, vertices, badIndices);
}

TEST_F(RendererTest, SavedPngReadsBackWithItsPixels) {
    renderer().drawRect({0, 50, 50, 50}, AffineTransform::identity(), kGreen);
    const std::string path = (scratch / "shot.png").string();
    ASSERT_TRUE(renderer().savePng(path));
    RefPtr<Texture> back = Texture::fromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 100);
    EXPECT_EQ(back->pixelHeight(), 100);
    renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
    renderer().drawQuad(back.get(), {0, 0, 100, 100}, false, {0, 0, 100, 100},
                        AffineTransform::identity(), kWhite);
    EXPECT_TRUE(near(at(25, 75), kGreen));
    EXPECT_TRUE(near(at(75, 25), kBlack));
    EXPECT_FALSE(renderer().savePng((scratch / "missing-folder" / "x.png").string()));
}

TEST(TextureTest, UnreadablePictureIsNullWithALogLine) {
    testing::ScratchFolder scratch;
    const auto path = scratch.write("broken.png", "not a picture");
    EXPECT_FALSE(Texture::fromFile(path.string()));
    EXPECT_FALSE(Texture::fromFile((scratch / "absent.png").string()));
}

}  // namespace
}  // namespace rt
