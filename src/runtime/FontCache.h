#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

// A bitmap font read from an AngelCode text ".fnt" file and its page
// pictures.
struct BitmapFont {
    struct Glyph {
        Rect source;  // pixels in the page
        float xOffset = 0;
        float yOffset = 0;  // from the line top, downwards
        float xAdvance = 0;
        int page = 0;
    };
    float lineHeight = 0;
    float base = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;
    std::vector<RefPtr<Texture>> pages;

    const Glyph* glyph(char32_t c) const;
};

// Opened fonts shared by every label: TrueType faces by (file, size) and
// bitmap fonts by file. Fonts stay open for the process lifetime.
class FontCache {
public:
    ~FontCache();

    // A TrueType (or collection) face of `file`, a resource name or a path;
    // null with one log line when it cannot be opened.
    // `outline` > 0 gives the face that draws glyph outlines of that
    // thickness (a face of its own, so switching never drops glyph caches).
    TTF_Font* trueType(std::string_view file, int size, int outline = 0);
    // The face for a system font name: a font file of that name among the
    // resources, else the installed fallback (a CJK-capable face).
    TTF_Font* systemFont(std::string_view name, int size, int outline = 0);
    // The installed system face at that size (the fallback of system font
    // names, and of characters our own faces lack); null when none is.
    TTF_Font* systemFallbackFace(int size, int outline = 0);
    const BitmapFont* bitmapFont(std::string_view file);

    // The face used for system font names that are not resources; the
    // first installed of a few common CJK faces until set.
    void setSystemFallback(std::string path, int faceIndex = 0) {
        fallback_ = std::move(path);
        fallbackIndex_ = faceIndex;
    }
    const std::string& systemFallback();

    void clear();

private:
    TTF_Font* open(const std::string& path, int size, int faceIndex, int outline,
                   bool inMemory = true);

    // Our font files (small subsets) are read into memory once, shared by
    // every size: FreeType then loads glyphs without a seek and read per
    // glyph. Installed system collections are tens of megabytes, of which a
    // few glyphs are used: those are read from the file as needed.
    std::unordered_map<std::string, std::string> fileBytes_;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> faces_;
    std::unordered_map<std::string, std::unique_ptr<BitmapFont>> bitmapFonts_;
    std::unordered_map<std::string, bool> failed_;
    std::string fallback_;
    int fallbackIndex_ = 0;
};

FontCache& fontCache();

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace rt
