#include "runtime/Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "DrawingSupport.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "runtime/SpriteFrameCache.h"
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

std::string plistWith(const std::string& frames, const std::string& metadata) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>)" +
           frames + "</dict>\n<key>metadata</key><dict>" + metadata + "</dict></dict></plist>\n";
}

std::string frameEntry(const std::string& name, const std::string& frame, bool rotated,
                       const std::string& offset = "{0,0}", const std::string& source = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           (source.empty() ? "" : "<key>sourceSize</key><string>" + source + "</string>") +
           "</dict>";
}

std::string metadataFor(const std::string& texture, int format = 2) {
    return "<key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string>";
}

// A 40 x 20 sheet: the quadrant picture on the left (red, green / blue,
// white) and a red 10 x 10 patch at (20, 0).
class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::writePicture((scratch / "sheet.png").string(), 40, 20,
                                          {{0, 0, 10, 10, kRed},
                                           {10, 0, 10, 10, kGreen},
                                           {0, 10, 10, 10, kBlue},
                                           {10, 10, 10, 10, kWhite},
                                           {20, 0, 10, 10, kRed}}));
        ASSERT_TRUE(surface.valid());
    }
    void TearDown() override {
        spriteFrameCache().removeSpriteFrames();
        textureCache().removeAllTextures();
    }

    std::string writePlist(const std::string& name, const std::string& content) {
        return scratch.write(name, content).string();
    }

    std::string goodSheet() {
        return writePlist(
            "sheet.plist",
            plistWith(frameEntry("full.png", "{{0,0},{20,20}}", false) +
                          frameEntry("turned.png", "{{0,0},{20,20}}", true) +
                          frameEntry("trimmed.png", "{{20,0},{10,10}}", false, "{5,5}", "{20,20}"),
                      metadataFor("sheet.png")));
    }

    // Draws `sprite` with its bottom left corner at (10, 10).
    void show(Sprite* sprite) {
        RefPtr<Node> hold(sprite);
        sprite->removeFromParent();
        root = Node::create();  // keeps the sprite alive until the next show
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(10, 10);
        root->addChild(sprite);
        surface.renderer().beginFrame({60, 60}, 1, {0, 0}, kBlack);
        root->visit(surface.renderer(), AffineTransform::identity());
    }
    Color4B at(float x, float y) const { return testing::pixelAt(surface, {x, y}); }

    testing::ScratchFolder scratch;
    OffscreenSurface surface{60, 60};
    RefPtr<Node> root;
};

TEST_F(SpriteSheetTest, FramesOfALoadedSheetResolveToTheirPictures) {
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(goodSheet()));
    EXPECT_EQ(spriteFrameCache().size(), 3u);

    Sprite* full = Sprite::createWithSpriteFrameName("full.png");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->contentSize(), Size(20, 20));
    show(full);
    EXPECT_TRUE(near(at(15, 25), kRed));
    EXPECT_TRUE(near(at(25, 25), kGreen));
    EXPECT_TRUE(near(at(15, 15), kBlue));
    EXPECT_TRUE(near(at(25, 15), kWhite));

    // Stored turned a quarter clockwise: shown upright it has green top left.
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->spriteFrame()->isRotated());
    show(turned);
    EXPECT_TRUE(near(at(15, 25), kGreen)) << describe(at(15, 25));
    EXPECT_TRUE(near(at(25, 25), kWhite));
    EXPECT_TRUE(near(at(15, 15), kRed));
    EXPECT_TRUE(near(at(25, 15), kBlue));
}

TEST_F(SpriteSheetTest, TrimmedFrameKeepsItsOriginalSizeAndOffset) {
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(goodSheet()));
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->contentSize(), Size(20, 20));
    show(trimmed);
    // The 10 x 10 patch, centred and moved by (5, 5): the top right quarter.
    EXPECT_TRUE(near(at(25, 25), kRed)) << describe(at(25, 25));
    EXPECT_TRUE(near(at(15, 25), kBlack));
    EXPECT_TRUE(near(at(15, 15), kBlack));
    EXPECT_TRUE(near(at(25, 15), kBlack));
}

TEST_F(SpriteSheetTest, LoadingTheSameSheetTwiceKeepsOneCopy) {
    const std::string sheet = goodSheet();
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(sheet));
    SpriteFrame* first = spriteFrameCache().getSpriteFrameByName("full.png");
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(sheet));
    EXPECT_EQ(spriteFrameCache().getSpriteFrameByName("full.png"), first);
    EXPECT_TRUE(spriteFrameCache().isLoaded(sheet));
}

TEST_F(SpriteSheetTest, DamagedSheetsAreLoggedAndKeepWhatMakesSense) {
    struct Case {
        const char* name;
        std::string content;
        const char* logPart;
        size_t framesKept;
    };
    const Case cases[] = {
        {"not XML", "<plist><dict><key>frames", "not readable XML", 0},
        {"no frames", plistWith("", "").replace(plistWith("", "").find("frames"), 6, "things"),
         "no frames dictionary", 0},
        {"unknown format",
         plistWith(frameEntry("a.png", "{{0,0},{20,20}}", false), metadataFor("sheet.png", 7)),
         "unknown format 7", 0},
        {"missing texture",
         plistWith(frameEntry("a.png", "{{0,0},{20,20}}", false), metadataFor("nowhere.png")),
         "has no texture", 0},
        {"frame outside the texture",
         plistWith(frameEntry("good.png", "{{0,0},{20,20}}", false) +
                       frameEntry("outside.png", "{{30,0},{20,20}}", false) +
                       frameEntry("turned-outside.png", "{{0,0},{30,25}}", true),
                   metadataFor("sheet.png")),
         "frame 'outside.png' is damaged", 1},
        {"frame without a rectangle",
         plistWith(frameEntry("good.png", "{{0,0},{20,20}}", false) +
                       "<key>bad.png</key><dict><key>offset</key><string>{0,0}</string></dict>" +
                       "<key>odd.png</key><string>not a dictionary</string>",
                   metadataFor("sheet.png")),
         "frame 'bad.png' is damaged", 1},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spriteFrameCache().removeSpriteFrames();
        testing::LogCapture log;
        const std::string path =
            writePlist("damaged" + std::to_string(serial++) + ".plist", c.content);
        EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile(path));
        EXPECT_EQ(log.countContaining(c.logPart), 1u);
        EXPECT_EQ(spriteFrameCache().size(), c.framesKept);
    }
    testing::LogCapture log;
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile((scratch / "absent.plist").string()));
    EXPECT_EQ(log.countContaining("no file called"), 1u);
}

TEST_F(SpriteSheetTest, FormatZeroAndThreeSheetsLoad) {
    const std::string format0 = plistWith(
        "<key>a.png</key><dict><key>x</key><integer>20</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>10</integer><key>height</key><integer>10</integer>"
        "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
        "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>10</"
        "integer></dict>",
        metadataFor("sheet.png", 0));
    const std::string format3 = plistWith(
        "<key>b.png</key><dict><key>textureRect</key><string>{{0,0},{20,20}}</string>"
        "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{20,20}</"
        "string>"
        "<key>textureRotated</key><true/></dict>",
        metadataFor("sheet.png", 3));
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(writePlist("f0.plist", format0)));
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(writePlist("f3.plist", format3)));
    SpriteFrame* a = spriteFrameCache().getSpriteFrameByName("a.png");
    SpriteFrame* b = spriteFrameCache().getSpriteFrameByName("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect(), Rect(20, 0, 10, 10));
    EXPECT_TRUE(b->isRotated());
}

TEST_F(SpriteSheetTest, FlipsMirrorThePicture) {
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile(goodSheet()));
    Sprite* sprite = Sprite::createWithSpriteFrameName("full.png");
    sprite->setFlippedX(true);
    show(sprite);
    EXPECT_TRUE(near(at(15, 25), kGreen));
    EXPECT_TRUE(near(at(25, 25), kRed));
    sprite = Sprite::createWithSpriteFrameName("full.png");
    sprite->setFlippedY(true);
    show(sprite);
    EXPECT_TRUE(near(at(15, 25), kBlue));
    EXPECT_TRUE(near(at(15, 15), kRed));
}

TEST_F(SpriteSheetTest, SpriteFromFileIsTintedAndFadedByItsNode) {
    Sprite* sprite = Sprite::create((scratch / "sheet.png").string());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(40, 20));
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    show(sprite);
    EXPECT_TRUE(near(at(25, 15), {128, 0, 0, 255})) << describe(at(25, 15));  // white quadrant
    EXPECT_TRUE(near(at(25, 25), kBlack));  // green has no red in it
    EXPECT_TRUE(near(at(45, 15), kBlack));  // transparent pixels stay so
}

TEST_F(SpriteSheetTest, TextureCacheLoadsOnceAndDropsOnlyUnheldPictures) {
    testing::writePicture((scratch / "other.png").string(), 8, 8, {{0, 0, 8, 8, kBlue}});
    const std::string sheet = (scratch / "sheet.png").string();
    Texture* first = textureCache().addImage(sheet);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textureCache().addImage(sheet), first);
    RefPtr<Sprite> holder(Sprite::create(sheet));
    EXPECT_EQ(holder->texture(), first);
    ASSERT_NE(textureCache().addImage((scratch / "other.png").string()), nullptr);
    EXPECT_EQ(textureCache().size(), 2u);
    textureCache().removeUnusedTextures();
    EXPECT_EQ(textureCache().size(), 1u);
    EXPECT_EQ(textureCache().textureForKey(sheet), first);
    EXPECT_EQ(textureCache().textureForKey((scratch / "other.png").string()), nullptr);
}

TEST_F(SpriteSheetTest, UnknownNamesGiveNoSpriteAndALogLine) {
    testing::LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create((scratch / "nothing.png").string()), nullptr);
    EXPECT_EQ(log.countContaining("no sprite frame called 'nothing.png'"), 1u);
    EXPECT_EQ(log.countContaining("nothing.png"), 2u);
    Sprite* empty = Sprite::create();
    EXPECT_FALSE(empty->setSpriteFrame(std::string_view("nothing.png")));
    show(empty);  // draws nothing, and does not fail
}

}  // namespace
}  // namespace rt
