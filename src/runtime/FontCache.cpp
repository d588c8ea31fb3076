#include "runtime/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#include "runtime/TextureCache.h"

namespace rt {

namespace {

bool ensureTtf() {
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log("fonts: TrueType engine failed: %s", TTF_GetError());
        return false;
    }();
    return ready;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The value of `key=` in a .fnt line; quoted values lose their quotes.
std::string fieldOf(const std::string& line, std::string_view key) {
    const std::string needle = " " + std::string(key) + "=";
    const size_t at = (" " + line).find(needle);
    if (at == std::string::npos) return {};
    size_t begin = at + needle.size() - 1;
    if (begin < line.size() && line[begin] == '"') {
        const size_t end = line.find('"', begin + 1);
        return line.substr(begin + 1,
                           end == std::string::npos ? std::string::npos : end - begin - 1);
    }
    const size_t end = line.find_first_of(" \t\r", begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

float numberField(const std::string& line, std::string_view key) {
    const std::string value = fieldOf(line, key);
    return value.empty() ? 0.0f : std::strtof(value.c_str(), nullptr);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    if (size <= 0) return {};
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

std::string folderOf(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? std::string{} : std::string(name.substr(0, slash + 1));
}

}  // namespace

const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

FontCache::~FontCache() {
    clear();
}

void FontCache::clear() {
    for (auto& [key, face] : faces_) TTF_CloseFont(face);
    faces_.clear();
    bitmapFonts_.clear();
    failed_.clear();
    fileBytes_.clear();  // after the faces that read from them
}

TTF_Font* FontCache::open(const std::string& path, int size, int faceIndex, int outline,
                          bool inMemory) {
    if (size <= 0) size = 1;
    auto key = std::make_tuple(path, size, faceIndex, outline);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!ensureTtf()) return nullptr;
    SDL_RWops* source = nullptr;
    if (inMemory) {
        auto bytes = fileBytes_.find(path);
        if (bytes == fileBytes_.end()) bytes = fileBytes_.emplace(path, readFile(path)).first;
        source = SDL_RWFromConstMem(bytes->second.data(), int(bytes->second.size()));
    } else {
        source = SDL_RWFromFile(path.c_str(), "rb");
    }
    TTF_Font* face = source ? TTF_OpenFontIndexRW(source, 1, size, faceIndex) : nullptr;
    if (!face) {
        if (!failed_[path]) log("fonts: cannot open '%s': %s", path.c_str(), TTF_GetError());
        failed_[path] = true;
        return nullptr;
    }
    TTF_SetFontOutline(face, outline);
    faces_[key] = face;
    return face;
}

TTF_Font* FontCache::trueType(std::string_view file, int size, int outline) {
    std::string path = resolveResource(file);
    if (path.empty() && isFile(std::string(file))) path = std::string(file);
    if (path.empty()) {
        if (!failed_[std::string(file)])
            log("fonts: no font file called '%.*s'", int(file.size()), file.data());
        failed_[std::string(file)] = true;
        return nullptr;
    }
    return open(path, size, 0, outline);
}

const std::string& FontCache::systemFallback() {
    if (!fallback_.empty()) return fallback_;
    // Simplified Chinese first: the collection's face 2 is its SC face.
    static const std::pair<const char*, int> kCandidates[] = {
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/truetype/arphic/uming.ttc", 0},
        {"/usr/share/fonts/truetype/arphic/ukai.ttc", 0},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    };
    for (const auto& [candidate, index] : kCandidates) {
        if (isFile(candidate)) {
            fallback_ = candidate;
            fallbackIndex_ = index;
            break;
        }
    }
    return fallback_;
}

TTF_Font* FontCache::systemFont(std::string_view name, int size, int outline) {
    if (!name.empty()) {
        for (const std::string& candidate : {std::string(name), std::string(name) + ".ttf",
                                             "fonts/" + std::string(name) + ".ttf"}) {
            const std::string path = resolveResource(candidate);
            if (!path.empty()) return open(path, size, 0, outline);
        }
    }
    return systemFallbackFace(size, outline);
}

TTF_Font* FontCache::systemFallbackFace(int size, int outline) {
    const std::string& fallback = systemFallback();
    if (fallback.empty()) {
        if (!failed_["<system>"]) log("fonts: no system font installed");
        failed_["<system>"] = true;
        return nullptr;
    }
    return open(fallback, size, fallbackIndex_, outline, false);
}

const BitmapFont* FontCache::bitmapFont(std::string_view file) {
    const std::string key(file);
    if (auto it = bitmapFonts_.find(key); it != bitmapFonts_.end()) return it->second.get();
    if (failed_[key]) return nullptr;
    const std::string path = resolveResource(file);
    std::ifstream in(path);
    if (path.empty() || !in) {
        log("fonts: no bitmap font called '%s'", key.c_str());
        failed_[key] = true;
        return nullptr;
    }
    auto font = std::make_unique<BitmapFont>();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "common") {
            font->lineHeight = numberField(line, "lineHeight");
            font->base = numberField(line, "base");
        } else if (tag == "page") {
            const int id = int(numberField(line, "id"));
            if (id < 0 || id > 64) continue;
            Texture* page = textureCache().addImage(folderOf(file) + fieldOf(line, "file"));
            if (size_t(id) >= font->pages.size()) font->pages.resize(size_t(id) + 1);
            font->pages[size_t(id)] = page;
        } else if (tag == "char") {
            BitmapFont::Glyph glyph;
            glyph.source = {numberField(line, "x"), numberField(line, "y"),
                            numberField(line, "width"), numberField(line, "height")};
            glyph.xOffset = numberField(line, "xoffset");
            glyph.yOffset = numberField(line, "yoffset");
            glyph.xAdvance = numberField(line, "xadvance");
            glyph.page = int(numberField(line, "page"));
            font->glyphs[char32_t(numberField(line, "id"))] = glyph;
        } else if (tag == "kerning") {
            font->kerning[{char32_t(numberField(line, "first")),
                           char32_t(numberField(line, "second"))}] = numberField(line, "amount");
        }
    }
    const bool anyPage = std::any_of(font->pages.begin(), font->pages.end(),
                                     [](const RefPtr<Texture>& page) { return bool(page); });
    if (font->glyphs.empty() || !anyPage) {
        log("fonts: bitmap font '%s' has no glyphs or no readable page", key.c_str());
        failed_[key] = true;
        return nullptr;
    }
    return (bitmapFonts_[key] = std::move(font)).get();
}

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace rt
