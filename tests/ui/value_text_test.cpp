#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "runtime/Director.h"
#include "ui/ValueText.h"

namespace {

class ValueTextTest : public ::testing::Test {
protected:
    void SetUp() override { rt::director().setDesignResolution(640, 960); }
    void TearDown() override { rt::director().setDesignResolution(640, 960); }
};

TEST(ValueText, BoolAcceptsOnlyFourSpellings) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"yes", true},   {"Yes", true}, {"true", true}, {"True", true}, {"YES", false},
                 {"TRUE", false}, {"1", false},  {"", false},    {"no", false},  {" yes", false}};
    for (const auto& c : cases) EXPECT_EQ(strToBool(c.text), c.expected) << c.text;
}

TEST(ValueText, NumbersFollowAtoiAndAtof) {
    EXPECT_EQ(strToInt(""), 0);
    EXPECT_EQ(strToInt("42abc"), 42);
    EXPECT_EQ(strToInt("-7"), -7);
    EXPECT_EQ(strToInt("abc"), 0);
    EXPECT_FLOAT_EQ(strToFloat(""), 0);
    EXPECT_FLOAT_EQ(strToFloat("2.5x"), 2.5f);
    EXPECT_FLOAT_EQ(strToFloat("-0.25"), -0.25f);
}

TEST_F(ValueTextTest, PointForms) {
    const struct {
        const char* text;
        rt::Vec2 expected;
    } cases[] = {
        {"12x-3.5", {12, -3.5f}},
        {"10x", {10, 0}},
        {"x5", {0, 5}},
        {"15", {0, 0}},
        {"", {0, 0}},
        {"frame:0.5x0.5", {320, 480}},
        {"right:-40x60", {600, 60}},
        {"top:10x-20", {10, 940}},
        {"righttop:-1x-2", {639, 958}},
        {"halfbottom:5x6", {325, 6}},
        {"halftop:5x-6", {325, 954}},
        {"lefthalf:5x6", {5, 486}},
        {"righthalf:-5x6", {635, 486}},
        {"Frame:1x1", {0, 1}},  // prefixes are case-sensitive: a plain point, "Frame:1" reads 0
    };
    for (const auto& c : cases) EXPECT_EQ(strToPoint(c.text), c.expected) << c.text;
}

TEST_F(ValueTextTest, PointPrefixesFollowTheDesignArea) {
    rt::director().setDesignResolution(100, 200);
    EXPECT_EQ(strToPoint("frame:0.5x0.5"), rt::Vec2(50, 100));
    EXPECT_EQ(strToPoint("right:-40x60"), rt::Vec2(60, 60));
}

TEST(ValueText, SizeAndRect) {
    EXPECT_EQ(strToSize("100x50"), rt::Size(100, 50));
    EXPECT_EQ(strToRect("1x2"), rt::Rect(1, 2, 0, 0));
    EXPECT_EQ(strToRect("1x2,30x40"), rt::Rect(1, 2, 30, 40));
    EXPECT_EQ(strToRect(",30x40"), rt::Rect(0, 0, 30, 40));
    EXPECT_EQ(strToRect(""), rt::Rect());
}

TEST(ValueText, Colours) {
    EXPECT_EQ(strToColor3B(""), (rt::Color3B{255, 255, 255}));
    EXPECT_EQ(strToColor3B("FF8000"), (rt::Color3B{255, 128, 0}));
    EXPECT_EQ(strToColor3B("0a0B0c"), (rt::Color3B{10, 11, 12}));
    EXPECT_EQ(strToColor3B("FF80"), (rt::Color3B{255, 255, 255}));  // too short: not read
    EXPECT_EQ(strToColor3B("zz0000"), (rt::Color3B{0, 0, 0}));
    EXPECT_EQ(strToColor4B(""), (rt::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(strToColor4B("000000FF"), (rt::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(strToColor4B("11223344"), (rt::Color4B{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(strToColor4B("112233"), (rt::Color4B{255, 255, 255, 255}));
}

TEST(ValueText, BlendFunctionsByName) {
    const struct {
        const char* text;
        rt::BlendFunc blend;
        const char* name;
    } cases[] = {
        {"additive", {rt::BlendFactor::SrcAlpha, rt::BlendFactor::One}, "additive"},
        {"disable", {rt::BlendFactor::One, rt::BlendFactor::Zero}, "disable"},
        {"alphapremultiplied",
         {rt::BlendFactor::One, rt::BlendFactor::OneMinusSrcAlpha},
         "alphapremultiplied"},
        {"alphanonpremultiplied",
         {rt::BlendFactor::SrcAlpha, rt::BlendFactor::OneMinusSrcAlpha},
         "alphanonpremultiplied"},
        {"", {rt::BlendFactor::One, rt::BlendFactor::Zero}, "disable"},
        {"Additive", {rt::BlendFactor::One, rt::BlendFactor::Zero}, "disable"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strTo<rt::BlendFunc>(c.text), c.blend) << c.text;
        EXPECT_EQ(toStr(c.blend), c.name) << c.text;
    }
    EXPECT_EQ(blendFuncToStr({rt::BlendFactor::Zero, rt::BlendFactor::Zero}), "");
}

TEST(ValueText, StrechModes) {
    const struct {
        const char* text;
        Strech::Mode expected;
    } cases[] = {{"min", Strech::Mode::min}, {"max", Strech::Mode::max}, {"x", Strech::Mode::x},
                 {"y", Strech::Mode::y},     {"xy", Strech::Mode::xy},   {"", Strech::Mode::none},
                 {"XY", Strech::Mode::none}, {"yx", Strech::Mode::none}};
    for (const auto& c : cases) EXPECT_EQ(strToStrechMode(c.text), c.expected) << c.text;
}

TEST_F(ValueTextTest, StrechRules) {
    Strech fitWithCap;
    fitWithCap.mode = Strech::Mode::min;
    fitWithCap.boundingSize = {640, 960};
    fitWithCap.maxScaleX = fitWithCap.maxScaleY = 2;
    EXPECT_EQ(strToStrech("frame:1x1:min[max:2]"), fitWithCap);

    Strech axes;
    axes.mode = Strech::Mode::xy;
    axes.boundingSize = {100, 50};
    axes.maxScaleX = 3;
    axes.maxScaleY = 4;
    axes.minScaleX = 0.5f;
    axes.minScaleY = 0.25f;
    EXPECT_EQ(strToStrech("100x50:xy[maxx:3,maxu:4,minx:0.5,miny:0.25]"), axes);

    // The two-axis limits override the single-axis ones.
    const Strech both = strToStrech("10x10:x[maxx:3,max:1,minx:0.1,min:0.2]");
    EXPECT_FLOAT_EQ(both.maxScaleX, 1);
    EXPECT_FLOAT_EQ(both.maxScaleY, 1);
    EXPECT_FLOAT_EQ(both.minScaleX, 0.2f);
    EXPECT_FLOAT_EQ(both.minScaleY, 0.2f);

    const Strech emptyMode = strToStrech("100x50:");
    EXPECT_EQ(emptyMode.mode, Strech::Mode::none);
    EXPECT_EQ(emptyMode.boundingSize, rt::Size(100, 50));

    EXPECT_EQ(strToStrech("100x50"), Strech());
    EXPECT_EQ(strToStrech(""), Strech());
    const Strech unclosed = strToStrech("4x4:y[min:2");
    EXPECT_EQ(unclosed.mode, Strech::Mode::y);
    EXPECT_FLOAT_EQ(unclosed.minScaleY, 2);
}

TEST(ValueText, ToText) {
    EXPECT_EQ(boolToStr(true), "yes");
    EXPECT_EQ(boolToStr(false), "no");
    EXPECT_EQ(intToStr(-12), "-12");
    EXPECT_EQ(floatToStr(1.005f), "1.00");
    EXPECT_EQ(floatToStr2(0.5f), "0.500000");
    EXPECT_EQ(pointToStr({1, -0.5f}), "1.00x-0.50");
    EXPECT_EQ(sizeToStr({12, 3.5f}), "12.00x3.50");
    EXPECT_EQ(rectToStr({1, 2, 3, 4}), "1.00x2.00,3.00x4.00");
    EXPECT_EQ(toStr(std::string("a")), "a");
    EXPECT_EQ(toStr(4294967295u), "-1");  // taken as a 32-bit signed int
    EXPECT_EQ(toStr(2.0f), "2.00");
}

TEST_F(ValueTextTest, TemplatesForwardAndRoundTrip) {
    EXPECT_EQ(strTo<std::string>("abc"), "abc");
    EXPECT_EQ(strTo<unsigned int>("17"), 17u);
    EXPECT_EQ(strTo<unsigned long>("9"), 9ul);
    EXPECT_EQ(strTo<bool>("True"), true);
    EXPECT_EQ(strTo<rt::Vec2>(toStr(rt::Vec2(3.25f, -4))), rt::Vec2(3.25f, -4));
    EXPECT_EQ(strTo<rt::Rect>(toStr(rt::Rect(1, 2, 3, 4))), rt::Rect(1, 2, 3, 4));
    EXPECT_EQ(strTo<Strech::Mode>("max"), Strech::Mode::max);
}

TEST(ValueText, SplitKeepsInnerEmptyPieces) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"/a//b/", {"", "a", "", "b"}},
        {"a", {"a"}},
        {"/", {""}},
        {"a/b", {"a", "b"}},
        {"//", {"", ""}},
        {"../title", {"..", "title"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        split(pieces, c.text, '/');
        EXPECT_EQ(pieces, c.expected) << c.text;
    }
    std::list<std::string> listed;
    split(listed, "1,2", ',');
    EXPECT_EQ(listed, (std::list<std::string>{"1", "2"}));
}

}  // namespace
