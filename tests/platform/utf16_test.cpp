#include "platform/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, RoundTripsEveryPlane) {
    const std::string texts[] = {"", "gold1", "象棋 将军", "\xF0\x9F\x80\x84 tile",
                                 std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        EXPECT_EQ(platform::utf16ToUtf8(platform::utf8ToUtf16(text)), text);
    }
    EXPECT_EQ(platform::utf8ToUtf16("\xF0\x9F\x80\x84"), (std::u16string{0xD83C, 0xDC04}));
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"\xFF", replacement},                                      // never a lead byte
        {"a\xE4\xB8", "a" + replacement + replacement},             // cut short
        {"\xC0\xAF", replacement + replacement},                    // overlong '/'
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::utf16ToUtf8(platform::utf8ToUtf16(c.utf8)), c.expected);
    }
    EXPECT_EQ(platform::utf16ToUtf8(std::u16string{0xD800, u'x'}), replacement + "x");
    EXPECT_EQ(platform::utf16ToUtf8(std::u16string{0xDC00}), replacement);
}

}  // namespace
