// The fonts open as plain single-face files and carry every character the
// pieces, the board and the result banners show.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

// Decodes UTF-8 text into code points (the test texts are valid UTF-8).
std::u32string codePoints(const std::string& text) {
    std::u32string points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) point = (point << 6) | (text[i + k] & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

const std::string kGameCharacters =
    "帥仕相傌俥炮兵將士象馬車砲卒楚河漢界胜利和棋惜败晋级初级中级高级特级残局输入礼包码0123456789";

struct FontCase {
    const char* file;
    const char* family;
};

const FontCase kFonts[] = {
    {"fonts/lishu.ttf", "AR PL UKai CN"},
    {"fonts/sans.ttf", "Noto Sans CJK SC"},
    {"fonts/sans-bold.ttf", "Noto Sans CJK SC"},
};

class Font : public ::testing::TestWithParam<FontCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(Font, OpensAsOneFaceOfTheRightFamily) {
    const auto path = resourceRoot() / GetParam().file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    EXPECT_EQ(TTF_FontFaces(font), 1);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), GetParam().family);
    TTF_CloseFont(font);
}

TEST_P(Font, HasAGlyphForEveryCharacterTheGameShows) {
    const auto path = resourceRoot() / GetParam().file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char32_t point : codePoints(kGameCharacters)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, point))
            << "U+" << std::hex << static_cast<uint32_t>(point);
    }
    TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Fonts, Font, ::testing::ValuesIn(kFonts), [](const auto& info) {
    std::string name = std::filesystem::path(info.param.file).stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(FontLicence, LiesBesideEveryFont) {
    for (const FontCase& font : kFonts) {
        auto licence = resourceRoot() / font.file;
        licence.replace_extension(".LICENSE.txt");
        EXPECT_TRUE(std::filesystem::is_regular_file(licence)) << licence;
    }
}

}  // namespace
}  // namespace resources_test
