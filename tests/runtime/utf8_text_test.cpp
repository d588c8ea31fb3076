#include <gtest/gtest.h>

#include <string>

#include "runtime/Utf8Text.h"

namespace rt {
namespace {

TEST(Utf8Text, IllFormedPiecesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        std::string valid;
    };
    const Case cases[] = {
        {"valid text is kept", "红方 a\xF0\x9F\x98\x80", "红方 a\xF0\x9F\x98\x80"},
        {"a stray continuation byte", "a\x80z", "a" + r + "z"},
        {"bytes no sequence starts with", "\xC0\xC1\xF5\xFF", r + r + r + r},
        {"a sequence cut by the end", "ok\xE7\xBA", "ok" + r},
        {"a sequence cut by a character",
         "\xE7\xBA"
         "a",
         r + "a"},
        {"an overlong form", "\xE0\x80\xAF", r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validUtf8(c.text), c.valid);
    }
}

TEST(Utf8Text, ShortenedTextsEndWithAnEllipsisOnACharacterBoundary) {
    struct Case {
        const char* name;
        std::string text;
        size_t limit;
        std::string shortened;
    };
    const Case cases[] = {
        {"short enough", "将军", 2, "将军"},
        {"one too many", "将军了", 2, "将…"},
        {"ASCII", "abcdef", 4, "abc…"},
        {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82", 2,
         "\xF0\x9F\x98\x80…"},
        {"no room", "abc", 0, ""},
        {"empty", "", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shortenedUtf8(c.text, c.limit), c.shortened);
    }
}

}  // namespace
}  // namespace rt
