// The fonts open as plain single-face subsets that carry every character
// of the texts the game ships.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ResourceFiles.h"
#include "runtime/FaceChain.h"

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

// The contents of the string and character literals of C++ source text,
// comments skipped: the dialog texts, titles and messages the code shows.
std::string stringLiterals(const std::string& code) {
    std::string out;
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i++];
            for (; i < code.size() && code[i] != quote && code[i] != '\n'; ++i) {
                if (code[i] == '\\') {
                    ++i;
                } else {
                    out += code[i];
                }
            }
            ++i;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    return out;
}

// Every character of every text the game ships: the layouts, packs and
// configuration as built into the resources, and the literals of the game's
// and the gift server's sources (read here on their own, not through the
// list the font build made).
std::u32string shippedCharacters() {
    namespace fs = std::filesystem;
    std::string text;
    for (const char* folder : {"ini", "lang", "splash"}) {
        for (const auto& entry : fs::recursive_directory_iterator(resourceRoot() / folder))
            if (entry.is_regular_file()) text += readText(entry.path());
    }
    for (const char* folder : {"src", "tools/giftserver"}) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() &&
                (extension == ".cpp" || extension == ".h" || extension == ".inc"))
                text += stringLiterals(readText(entry.path()));
        }
    }
    std::u32string points = codePoints(text);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::erase_if(points, [](char32_t c) { return c < 0x20 || c == 0xFEFF; });
    return points;
}

// The 3,755 characters of GB2312 level 1 (rows 16 to 55).
std::u32string commonChineseCharacters() {
    std::string gb;
    for (int row = 16; row <= 55; ++row)
        for (int cell = 1; cell <= 94; ++cell) {
            if (row != 55 || cell <= 89) gb += {char(0xA0 + row), char(0xA0 + cell)};
        }
    char* utf8 = SDL_iconv_string("UTF-8", "GB2312", gb.data(), gb.size() + 1);
    std::u32string points = utf8 ? codePoints(utf8) : std::u32string();
    SDL_free(utf8);
    return points;
}

std::string missingFrom(TTF_Font* font, const std::u32string& points) {
    std::string missing;
    for (char32_t point : points) {
        if (TTF_GlyphIsProvided32(font, point)) continue;
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", unsigned(point));
        missing += name;
    }
    return missing;
}

struct FontCase {
    const char* file;
    const char* family;
    bool showsUnshippedText;  // server messages, gift texts
};

const FontCase kFonts[] = {
    {"fonts/serif.ttf", "Noto Serif CJK SC", false},
    {"fonts/sans.ttf", "Noto Sans CJK SC", true},
    {"fonts/sans-bold.ttf", "Noto Sans CJK SC", false},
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

TEST_P(Font, HasAGlyphForEveryCharacterOfTheShippedTexts) {
    const auto path = resourceRoot() / GetParam().file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const std::u32string shipped = shippedCharacters();
    ASSERT_GT(shipped.size(), 200u);  // the scan found the texts
    EXPECT_EQ(missingFrom(font, shipped), "");
    TTF_CloseFont(font);
}

TEST_P(Font, KeepsTheCommonChineseCharactersWhereItShowsServerTexts) {
    const auto path = resourceRoot() / GetParam().file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const std::u32string common = commonChineseCharacters();
    ASSERT_EQ(common.size(), 3755u);
    if (GetParam().showsUnshippedText) {
        EXPECT_EQ(missingFrom(font, common), "");
    }
    // A subset, not the whole face: the download stays small.
    EXPECT_LT(std::filesystem::file_size(path), 3u << 20);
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

namespace resources_test {
namespace {

// Characters outside a subset: drawn by the fallback face when it has them,
// else as the subset's missing-glyph box.
class FontFallback : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override {
        subset = TTF_OpenFont((resourceRoot() / "fonts/serif.ttf").c_str(), 32);
        common = TTF_OpenFont((resourceRoot() / "fonts/sans.ttf").c_str(), 32);
        ASSERT_TRUE(subset && common) << TTF_GetError();
        ASSERT_FALSE(TTF_GlyphIsProvided32(subset, U'啊'));  // not a shipped text
        ASSERT_TRUE(TTF_GlyphIsProvided32(common, U'啊'));
    }
    void TearDown() override {
        if (subset) TTF_CloseFont(subset);
        if (common) TTF_CloseFont(common);
    }
    static int widthIn(TTF_Font* font, const char* text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text, &w, &h);
        return w;
    }
    static int inkedPixels(SDL_Surface* surface) {
        int n = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) n += pixelAt(*surface, x, y).a > 128;
        return n;
    }
    TTF_Font* subset = nullptr;
    TTF_Font* common = nullptr;
};

TEST_F(FontFallback, AMissingCharacterIsDrawnByTheFallbackFace) {
    const rt::FaceChain faces(subset, [this] { return common; });
    EXPECT_EQ(faces.width(U"啊A"), float(widthIn(common, "啊") + widthIn(subset, "A")));
    SDL_Surface* line = faces.render(U"啊A");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->w, widthIn(common, "啊") + widthIn(subset, "A"));
    EXPECT_EQ(line->h, TTF_FontHeight(subset));
    EXPECT_GT(inkedPixels(line), 50);
    SDL_FreeSurface(line);
}

TEST_F(FontFallback, WithoutAFallbackTheSubsetDrawsItsBox) {
    for (const auto& fallback : {std::function<TTF_Font*()>{}, std::function<TTF_Font*()>{[] {
                                     return static_cast<TTF_Font*>(nullptr);
                                 }}}) {
        const rt::FaceChain faces(subset, fallback);
        EXPECT_EQ(faces.width(U"啊"), float(widthIn(subset, "啊")));
        SDL_Surface* line = faces.render(U"啊");
        ASSERT_NE(line, nullptr);
        EXPECT_GT(inkedPixels(line), 20);  // the box's outline, kept by the subsetter
        SDL_FreeSurface(line);
    }
}

TEST_F(FontFallback, TextTheSubsetHasNeverOpensTheFallback) {
    bool opened = false;
    const rt::FaceChain faces(subset, [&] {
        opened = true;
        return common;
    });
    EXPECT_EQ(faces.width(U"输入礼包码"), float(widthIn(subset, "输入礼包码")));
    SDL_FreeSurface(faces.render(U"输入礼包码"));
    EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace resources_test
