// A small scene drawn headless through the director, written as a PNG and
// checked by probing the PNG's pixels.
#include <gtest/gtest.h>

#include <string>

#include "DrawingSupport.h"
#include "ScratchFolder.h"
#include "runtime/ClippingNode.h"
#include "runtime/Director.h"
#include "runtime/FontCache.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Label.h"
#include "runtime/Scene.h"
#include "runtime/Sprite.h"
#include "runtime/TextureCache.h"

namespace rt {
namespace {

using testing::describe;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::near;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.valid());
        director().setDesignResolution(320, 480);
        for (auto [name, color] :
             {std::pair{"red", kRed}, {"green", kGreen}, {"blue", kBlue}, {"white", kWhite}})
            ASSERT_TRUE(testing::writePicture(picture(name), 40, 40, {{0, 0, 40, 40, color}}));
    }
    void TearDown() override {
        director().reset();
        textureCache().removeAllTextures();
    }

    std::string picture(const std::string& name) const {
        return (scratch / (name + ".png")).string();
    }
    Sprite* sprite(const std::string& name, Vec2 at) {
        Sprite* s = Sprite::create(picture(name));
        s->setPosition(at);
        return s;
    }
    // The PNG pixel under a design point (scale 1: rows run downwards).
    Color4B shotAt(Vec2 p) const { return png->pixel(int(p.x), 479 - int(p.y)); }

    testing::ScratchFolder scratch;
    HeadlessBackend backend{{320, 480}};
    RefPtr<Texture> png;
};

TEST_F(ScreenshotTest, SceneOfSpritesLabelFadeAndClipLooksRight) {
    const bool haveFont = !fontCache().systemFallback().empty();
    Scene* scene = Scene::create();

    Sprite* plain = sprite("red", {60, 420});
    Sprite* turned = sprite("green", {160, 420});
    turned->setRotation(45);
    Sprite* skewed = sprite("green", {260, 420});
    skewed->setSkewX(30);
    scene->addChild(plain);
    scene->addChild(turned);
    scene->addChild(skewed);

    Node* faded = Node::create();
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(128);
    faded->addChild(sprite("blue", {60, 180}));
    scene->addChild(faded);

    ClippingNode* clip = ClippingNode::create();
    clip->setClippingRect({140, 160, 20, 40});  // the left half of the white sprite
    clip->addChild(sprite("white", {160, 180}));
    scene->addChild(clip);

    Label* label = nullptr;
    if (haveFont) {
        label = Label::createWithSystemFont("将军", "", 48);
        label->enableOutline(kRed, 3);
        label->setPosition(160, 300);
        scene->addChild(label);
    }
    director().runWithScene(scene);
    backend.advance(2 * HeadlessBackend::kFrameSeconds);

    const std::string path = (scratch / "scene.png").string();
    ASSERT_TRUE(backend.shot(path));
    png = Texture::fromFile(path);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->pixelWidth(), 320);
    ASSERT_EQ(png->pixelHeight(), 480);

    EXPECT_TRUE(near(shotAt({60, 420}), kRed));
    EXPECT_TRUE(near(shotAt({100, 420}), kBlack));

    // Inside and outside each transformed sprite, by its own transform.
    for (Sprite* s : {turned, skewed}) {
        const AffineTransform world = s->nodeToWorldTransform();
        for (Vec2 local : {Vec2{5, 5}, Vec2{35, 5}, Vec2{5, 35}, Vec2{35, 35}, Vec2{20, 20}})
            EXPECT_TRUE(near(shotAt(world.apply(local)), kGreen))
                << local.x << "," << local.y << " " << describe(shotAt(world.apply(local)));
        for (Vec2 local : {Vec2{-6, 20}, Vec2{46, 20}, Vec2{20, -6}, Vec2{20, 46}})
            EXPECT_TRUE(near(shotAt(world.apply(local)), kBlack)) << local.x << "," << local.y;
    }
    // A 45 degree turn leaves the corners of the unturned square empty.
    EXPECT_TRUE(near(shotAt({160 + 18, 420 + 18}), kBlack));

    EXPECT_TRUE(near(shotAt({60, 180}), {0, 0, 128, 255})) << describe(shotAt({60, 180}));
    EXPECT_TRUE(near(shotAt({150, 180}), kWhite));
    EXPECT_TRUE(near(shotAt({170, 180}), kBlack));

    if (!haveFont) GTEST_SKIP() << "no CJK font installed; the label was left out";
    const Rect box = label->boundingBox();
    int white = 0, red = 0;
    for (float y = box.minY(); y < box.maxY(); ++y)
        for (float x = box.minX(); x < box.maxX(); ++x) {
            white += near(shotAt({x, y}), kWhite, 30);
            red += near(shotAt({x, y}), kRed, 30);
        }
    EXPECT_GT(white, 300) << "the characters' strokes";
    EXPECT_GT(red, 300) << "their outline";
}

TEST_F(ScreenshotTest, TextIsDrawnForTheOutputsPixelsAndAgainAfterAResize) {
    if (fontCache().systemFallback().empty()) GTEST_SKIP() << "no CJK font installed";
    HeadlessBackend large({640, 960});  // two pixels per point
    ASSERT_TRUE(large.valid());
    director().setDesignResolution(320, 480);
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("将军", "", 48);
    label->setPosition(160, 240);
    scene->addChild(label);
    director().runWithScene(scene);
    const Size points = label->contentSize();
    large.frame();
    EXPECT_EQ(label->rasterScale(), 2);
    EXPECT_EQ(label->contentSize(), points) << "the layout stays in points";
    director().setFrameSize({480, 720});
    large.frame();
    EXPECT_EQ(label->rasterScale(), 1.5f);
    EXPECT_EQ(label->contentSize(), points);
}

TEST_F(ScreenshotTest, WideWindowShowsTheWholeDesignAreaBetweenBars) {
    // Twice as wide as the design's shape: the design area keeps its height
    // and stands in the middle, bars of the clear colour on either side.
    HeadlessBackend wide({640, 480});
    ASSERT_TRUE(wide.valid());
    director().setDesignResolution(320, 480);
    director().setClearColor(kGreen);
    EXPECT_EQ(director().visibleSize(), Size(640, 480));
    Scene* scene = Scene::create();
    scene->addChild(sprite("red", {20, 20}));      // bottom left of the design area
    scene->addChild(sprite("blue", {300, 460}));   // top right of it
    scene->addChild(sprite("white", {-60, 240}));  // off the design area: not on the bar
    director().runWithScene(scene);
    wide.frame();
    EXPECT_TRUE(near(wide.pixel(180, 460), kRed)) << describe(wide.pixel(180, 460));
    EXPECT_TRUE(near(wide.pixel(460, 20), kBlue)) << describe(wide.pixel(460, 20));
    EXPECT_TRUE(near(wide.pixel(100, 240), kGreen)) << describe(wide.pixel(100, 240));
    EXPECT_TRUE(near(wide.pixel(600, 240), kGreen));
    director().setClearColor(kBlack);
}

}  // namespace
}  // namespace rt
