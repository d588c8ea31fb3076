#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/LineWrap.h"

namespace rt {
namespace {

// A face of fixed advances: one point a character, two for CJK ones. It
// counts the characters it was asked to measure, the work of a wrap.
struct CountingMeasure {
    size_t measured = 0;

    LineMeasure measure() {
        return [this](std::u32string_view text) {
            measured += text.size();
            float width = 0;
            for (char32_t c : text) width += c >= 0x2E80 ? 2 : 1;
            return width;
        };
    }
};

std::u32string manyWords(size_t length) {
    static const std::u32string words[] = {U"red",    U"general", U"a",       U"chariot",
                                           U"cannon", U"horse",   U"soldier", U"advisor"};
    std::u32string text;
    for (size_t i = 0; text.size() < length; ++i) {
        if (!text.empty()) text += U' ';
        text += words[(i * 7 + i / 3) % std::size(words)];
    }
    return text;
}

TEST(LineWrap, BreaksAtBlanksBetweenCjkCharactersAndAtLineBreaks) {
    struct Case {
        const char* name;
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    const std::vector<Case> cases = {
        {"blanks", U"hello world again", 11, {U"hello world", U"again"}},
        {"blanks around the break go", U"hello   world", 7, {U"hello", U"world"}},
        {"CJK anywhere", U"一二三四五六七", 6, {U"一二三", U"四五六", U"七"}},
        {"closing mark stays on its line", U"一二三，四五", 6, {U"一二", U"三，四", U"五"}},
        {"a word longer than the line is cut", U"abcdefgh", 3, {U"abc", U"def", U"gh"}},
        {"a character wider than the line", U"将", 1, {U"将"}},
        {"line breaks are kept", U"one\n\ntwo", 0, {U"one", U"", U"two"}},
        {"CR LF breaks a line once", U"one\r\ntwo\r\n", 0, {U"one", U"two", U""}},
        {"no width: one line", U"一二三四五六七", 0, {U"一二三四五六七"}},
        {"empty", U"", 10, {U""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingMeasure counter;
        EXPECT_EQ(wrapLines(c.text, c.width, counter.measure()), c.lines);
    }
}

// The longest fitting start, found by doubling and halving, is the one a
// character-by-character search finds, for widths that vary per character.
TEST(LineWrap, FittingLengthIsTheLongestStartThatFits) {
    std::mt19937 random(17);
    for (int round = 0; round < 500; ++round) {
        std::u32string text(1 + random() % 40, U'a');
        for (char32_t& c : text) c = random() % 3 == 0 ? U'将' : U'a' + random() % 26;
        const float width = float(random() % 50);
        CountingMeasure counter;
        const LineMeasure measure = counter.measure();
        size_t expected = 1;
        while (expected < text.size() && measure(text.substr(0, expected + 1)) <= width) ++expected;
        ASSERT_EQ(fittingLength(text, width, measure), expected)
            << "round " << round << ", width " << width;
    }
}

// A refusal of a quarter megabyte from a server, as one paragraph and as one
// word: the characters measured grow with the text, not with its square
// (about 7 times its length; measuring the rest of the paragraph for every
// line, as before, was 5.5 × 10^8 characters here).
TEST(LineWrap, ALongParagraphIsMeasuredInProportionToItsLength) {
    const size_t length = 250000;
    const std::u32string words = manyWords(length);
    const std::u32string oneWord(length, U'x');
    for (const std::u32string* text : {&words, &oneWord}) {
        CountingMeasure counter;
        const std::vector<std::u32string> lines = wrapLines(*text, 60, counter.measure());
        EXPECT_LE(counter.measured, 20 * text->size());
        std::u32string joined;
        for (const std::u32string& line : lines) {
            EXPECT_LE(line.size(), 60u);
            if (!joined.empty() && text == &words) joined += U' ';
            joined += line;
        }
        EXPECT_EQ(joined, *text) << "text lost or changed by the wrap";
        EXPECT_GT(lines.size(), length / 60);
    }
}

}  // namespace
}  // namespace rt
