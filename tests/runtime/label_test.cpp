#include "runtime/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltResources.h"
#include "DrawingSupport.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "runtime/Director.h"
#include "runtime/FontCache.h"
#include "runtime/TextureCache.h"

namespace rt {
namespace {

using testing::describe;
using testing::kBlack;
using testing::kRed;
using testing::kWhite;
using testing::near;

// The tests draw with an installed CJK face (the fallback of system fonts).
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (fontCache().systemFallback().empty())
            GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk or fonts-arphic-uming)";
        ASSERT_TRUE(surface.valid());
    }

    float widthOf(const std::string& text) {
        RefPtr<Label> label(Label::createWithSystemFont(text, "", 20));
        return label->contentSize().width;
    }

    // Draws `label` with its bottom left corner at (10, 10) on black.
    void show(Label* label) {
        RefPtr<Node> hold(label);
        label->removeFromParent();
        root = Node::create();  // keeps the label alive until the next show
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        root->addChild(label);
        surface.renderer().beginFrame({200, 100}, 1, {0, 0}, kBlack);
        root->visit(surface.renderer(), AffineTransform::identity());
    }

    // Counts pixels of the rectangle close to `color`.
    int count(const Rect& area, Color4B color, int tolerance = 40) const {
        int n = 0;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x)
                n += near(testing::pixelAt(surface, {float(x), float(y)}), color, tolerance);
        return n;
    }

    OffscreenSurface surface{200, 100};
    RefPtr<Node> root;
};

TEST_F(LabelTest, WrapsAtBlanksBetweenCjkCharactersAndAtLineBreaks) {
    struct Case {
        const char* name;
        std::string text;
        std::string widthOfText;  // the line width: this text's width, plus a little
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"blanks", "hello world again", "hello world", {"hello world", "again"}},
        {"CJK anywhere", "一二三四五六七", "一二三", {"一二三", "四五六", "七"}},
        {"closing mark stays on its line", "一二三，四五", "一二三", {"一二", "三，四", "五"}},
        {"mixed", "红方 先走一步", "红方", {"红方", "先走", "一步"}},
        {"word longer than the line is cut", "abcdefgh", "abc", {"abc", "def", "gh"}},
        {"line breaks are kept", "one\n\ntwo", "", {"one", "", "two"}},
        {"CR LF breaks a line once", "one\r\ntwo\r\n", "", {"one", "two", ""}},
        {"no width: one line", "一二三四五六七", "", {"一二三四五六七"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Label> label(Label::createWithSystemFont(c.text, "Tahoma", 20));
        if (!c.widthOfText.empty()) label->setMaxLineWidth(widthOf(c.widthOfText) + 1);
        EXPECT_EQ(label->lines(), c.lines);
    }
}

TEST_F(LabelTest, AtMostTheGivenLinesShowTheLastEndingWithAnEllipsis) {
    RefPtr<Label> label(Label::createWithSystemFont("", "Tahoma", 20));
    const float width = widthOf("hello world") + 1;
    label->setMaxLineWidth(width);
    label->setMaxLines(2);
    label->setString("hello world hello world hello world");
    ASSERT_EQ(label->lines().size(), 2u);
    EXPECT_EQ(label->lines()[0], "hello world");
    EXPECT_TRUE(label->lines()[1].ends_with("…")) << label->lines()[1];
    EXPECT_LE(widthOf(label->lines()[1]), width);
    label->setString("hello world");
    EXPECT_EQ(label->lines(), std::vector<std::string>{"hello world"});
}

TEST_F(LabelTest, ContentSizeFollowsTextAndDimensions) {
    RefPtr<Label> label(Label::createWithSystemFont("", "", 20));
    EXPECT_EQ(label->contentSize().width, 0);
    label->setString("将");
    const Size one = label->contentSize();
    label->setString("将军");
    const Size two = label->contentSize();
    EXPECT_GT(one.width, 10);
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_EQ(two.height, one.height);
    label->setString("将\n军");
    EXPECT_NEAR(label->contentSize().height, 2 * one.height, 1);
    label->setDimensions(150, 60);
    EXPECT_EQ(label->contentSize(), Size(150, 60));
    label->setSystemFontSize(40);
    EXPECT_EQ(label->contentSize(), Size(150, 60));
    EXPECT_EQ(label->lines().size(), 2u);
}

TEST_F(LabelTest, AlignmentPlacesTheInkInsideTheBox) {
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        Rect inked;  // where the text must be (in design points)
    };
    const Case cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, {10, 50, 40, 40}},
        {"right bottom", TextHAlignment::Right, TextVAlignment::Bottom, {130, 10, 40, 40}},
        {"centre", TextHAlignment::Center, TextVAlignment::Center, {70, 30, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithSystemFont("将", "", 30);
        label->setDimensions(160, 80);
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        show(label);
        const int inside = count(c.inked, kWhite, 60);
        EXPECT_GT(inside, 20);
        EXPECT_EQ(count({10, 10, 160, 80}, kWhite, 60), inside) << "ink outside its place";
    }
}

TEST_F(LabelTest, OutlineShadowAndGlowDrawAroundTheText) {
    Label* plain = Label::createWithSystemFont("象棋", "", 40);
    show(plain);
    const int whiteAlone = count({0, 0, 200, 100}, kWhite);
    EXPECT_EQ(count({0, 0, 200, 100}, kRed), 0);

    Label* outlined = Label::createWithSystemFont("象棋", "", 40);
    outlined->enableOutline(kRed, 2);
    show(outlined);
    EXPECT_GT(count({0, 0, 200, 100}, kRed), whiteAlone / 4);
    EXPECT_GT(count({0, 0, 200, 100}, kWhite), whiteAlone / 3);

    Label* shadowed = Label::createWithSystemFont("象棋", "", 40);
    shadowed->enableShadow({0, 0, 255, 255}, {4, -4}, 0);
    shadowed->setTextColor({255, 255, 0, 255});
    show(shadowed);
    EXPECT_GT(count({0, 0, 200, 100}, {0, 0, 255, 255}), 20);
    EXPECT_GT(count({0, 0, 200, 100}, {255, 255, 0, 255}), whiteAlone / 3);
    EXPECT_EQ(count({0, 0, 200, 100}, kWhite, 20), 0);

    Label* glowing = Label::createWithSystemFont("象棋", "", 40);
    glowing->enableGlow({0, 255, 0, 255});
    show(glowing);
    EXPECT_GT(count({0, 0, 200, 100}, {0, 200, 0, 255}, 70), 20);
    glowing->disableGlow();
    show(glowing);
    EXPECT_EQ(count({0, 0, 200, 100}, {0, 200, 0, 255}, 70), 0);
}

TEST_F(LabelTest, NodeColourAndOpacityTintTheText) {
    Label* label = Label::createWithSystemFont("将将将", "", 40);
    label->setColor({255, 0, 0});
    show(label);
    EXPECT_GT(count({0, 0, 200, 100}, kRed, 20), 50);
    label->setOpacity(0);
    show(label);
    EXPECT_EQ(count({0, 0, 200, 100}, kBlack, 0), 200 * 100);
}

// A font size times a scale that is not whole rounds to whole pixels, so the
// glyphs drawn for the output can be wider than the points' width times the
// scale: the picture must still hold every character of each line.
TEST_F(LabelTest, EveryCharacterIsDrawnAtFractionalOutputScales) {
    const Size design = director().designSize();
    const Size frame = director().frameSize();
    director().setDesignResolution(200, 100);
    const float scales[] = {0.5f, 0.625f, 0.75f, 1.25f, 1.5f, 1.75f, 2.25f, 2.5f, 3.25f};
    const char* texts[] = {"Privacy", "Terms", "Report", "隐私政策", "用户协议", "举报"};
    // Ink pixels of `text` drawn at `scale` pixels per point, natural size
    // or centred in a box of exactly its width in points.
    auto inkOf = [](const std::string& text, float scale, bool boxed) {
        OffscreenSurface canvas(int(200 * scale), int(100 * scale));
        RefPtr<Label> label(Label::createWithSystemFont(text, "Tahoma", 26));
        if (boxed) {
            label->setDimensions(label->contentSize().width, 0);
            label->setHorizontalAlignment(TextHAlignment::Center);
        }
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        canvas.renderer().beginFrame({200 * scale, 100 * scale}, scale, {0, 0}, kBlack);
        label->visit(canvas.renderer(), AffineTransform::identity());
        int ink = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) ink += canvas.pixel(x, y).r > 60;
        return ink;
    };
    for (const float scale : scales) {
        director().setFrameSize({200 * scale, 100 * scale});
        for (const char* text : texts) {
            for (const bool boxed : {false, true}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(scale) +
                             (boxed ? " in its box" : ""));
                const std::u32string whole = decodeUtf8(text);
                const std::string cut = encodeUtf8(whole.substr(0, whole.size() - 1));
                const int all = inkOf(text, scale, boxed);
                const int allButLast = inkOf(cut, scale, boxed);
                EXPECT_GT(all - allButLast, all / int(whole.size()) / 4)
                    << "the last character is missing";
            }
        }
    }
    director().setDesignResolution(design.width, design.height);
    director().setFrameSize(frame);
}

TEST(LabelFontsTest, MissingFontFilesAreLoggedOnceAndKeepTheLabel) {
    testing::LogCapture log;
    RefPtr<Label> label(Label::createWithTTF("abc", "fonts/none.ttf", 20));
    EXPECT_FALSE(label->usesTrueType());
    EXPECT_FALSE(label->setTTFFont("fonts/none.ttf", 30));
    EXPECT_FALSE(label->setBMFontFilePath("fonts/none.fnt"));
    EXPECT_FALSE(label->usesBitmapFont());
    EXPECT_EQ(log.countContaining("fonts/none.ttf"), 1u);
    EXPECT_EQ(log.countContaining("fonts/none.fnt"), 1u);
    EXPECT_EQ(label->string(), "abc");
}

TEST(LabelFontsTest, DamagedFontFilesAreRefusedWithALogLine) {
    testing::ScratchFolder scratch;
    struct Case {
        const char* name;
        std::string file, content;
    };
    const Case cases[] = {
        {"TrueType file that is no font", "broken.ttf", "this is not a font"},
        {"empty TrueType file", "empty.ttf", ""},
        {"bitmap font without glyphs", "noglyphs.fnt", "info face=x\ncommon lineHeight=10\n"},
        {"bitmap font of garbage", "garbage.fnt", "\x01\x02 char id=== x=\"\npage id=999 file=\n"},
        {"bitmap font whose page is missing", "nopage.fnt",
         "common lineHeight=10\npage id=0 file=\"absent.png\"\nchar id=65 width=4 height=4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.write(c.file, c.content).string();
        testing::LogCapture log;
        RefPtr<Label> label(Label::create());
        const bool accepted =
            c.file.ends_with(".ttf") ? label->setTTFFont(path, 20) : label->setBMFontFilePath(path);
        EXPECT_FALSE(accepted);
        EXPECT_GE(log.countContaining(c.file), 1u);
        label->setString("still usable");
        EXPECT_EQ(label->string(), "still usable");
    }
    textureCache().removeAllTextures();
    fontCache().clear();
}

// The browser build names its fallback face before the page has fetched
// it: asked for before it is there, there is none (one log line); asked for
// once it has arrived, it is opened.
TEST(LabelFontsTest, AFallbackFaceThatArrivesLaterIsOpenedOnceItIsThere) {
    testing::ScratchFolder scratch;
    const std::filesystem::path later = scratch / "later-face.ttf";
    fontCache().setSystemFallback(later.string());
    testing::LogCapture log;
    EXPECT_EQ(fontCache().systemFallbackFace(20), nullptr);
    std::filesystem::copy_file(testing::builtResources() / "fonts" / "sans-bold.ttf", later);
    EXPECT_NE(fontCache().systemFallbackFace(20), nullptr);
    EXPECT_NE(fontCache().systemFallbackFace(24), nullptr);
    EXPECT_EQ(log.countContaining("later-face.ttf"), 1u);
    fontCache().clear();
    fontCache().setSystemFallback("");  // the installed face again
}

TEST(LabelFontsTest, BitmapFontLaysOutGlyphsByAdvanceAndKerning) {
    testing::ScratchFolder scratch;
    OffscreenSurface surface(100, 60);
    ASSERT_TRUE(surface.valid());
    // Page: glyph A is a red 10 x 20 block, glyph B a white one.
    ASSERT_TRUE(testing::writePicture((scratch / "digits.png").string(), 32, 32,
                                      {{0, 0, 10, 20, kRed}, {10, 0, 10, 20, kWhite}}));
    const auto fnt = scratch.write("digits.fnt",
                                   "info face=\"Digits\" size=20\n"
                                   "common lineHeight=24 base=20 scaleW=32 scaleH=32 pages=1\n"
                                   "page id=0 file=\"digits.png\"\n"
                                   "chars count=2\n"
                                   "char id=65 x=0 y=0 width=10 height=20 xoffset=0 yoffset=4 "
                                   "xadvance=12 page=0 chnl=15\n"
                                   "char id=66 x=10 y=0 width=10 height=20 xoffset=0 yoffset=4 "
                                   "xadvance=12 page=0 chnl=15\n"
                                   "kerning first=65 second=66 amount=-2\n");
    RefPtr<Label> label(Label::createWithBMFont(fnt.string(), "AB?A"));
    ASSERT_TRUE(label->usesBitmapFont());
    // A, kerned B, an unknown glyph (no advance), A.
    EXPECT_EQ(label->contentSize(), Size(12 - 2 + 12 + 12, 24));
    RefPtr<Node> root(Node::create());
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    root->addChild(label.get());
    surface.renderer().beginFrame({100, 60}, 1, {0, 0}, kBlack);
    root->visit(surface.renderer(), AffineTransform::identity());
    // Glyphs hang 4 points below the line top (y 34): from y 10 to 30.
    EXPECT_TRUE(near(testing::pixelAt(surface, {15, 20}), kRed));
    EXPECT_TRUE(near(testing::pixelAt(surface, {25, 20}), kWhite))
        << describe(testing::pixelAt(surface, {25, 20}));
    EXPECT_TRUE(near(testing::pixelAt(surface, {37, 20}), kRed));
    EXPECT_TRUE(near(testing::pixelAt(surface, {15, 32}), kBlack));
    textureCache().removeAllTextures();
    fontCache().clear();
}

TEST(Utf8Test, DecodesAndEncodesRoundTripAndReplacesMalformedBytes) {
    const std::string text = "a\xC3\xA9\xE5\xB0\x86\xF0\x9F\x98\x80";  // a, é, 将, an emoji
    EXPECT_EQ(decodeUtf8(text), std::u32string(U"a\u00E9\u5C06\U0001F600"));
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    EXPECT_EQ(decodeUtf8("\xE5\xB0"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(decodeUtf8("x\x80y"), std::u32string(U"x\uFFFDy"));
}

}  // namespace
}  // namespace rt
