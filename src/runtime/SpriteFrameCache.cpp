#include "runtime/SpriteFrameCache.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <vector>

#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#include "runtime/TextureCache.h"

namespace rt {

namespace {

// The numbers of a text such as "{{12,34},{56,78}}", in order.
std::vector<float> numbersIn(std::string_view text) {
    std::vector<float> numbers;
    const std::string s(text);
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

// The value element following <key>name</key> in a plist <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, std::string_view name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get()) return key.next_sibling();
    }
    return {};
}

std::vector<float> numbersOf(pugi::xml_node dict, std::string_view name) {
    return numbersIn(valueOf(dict, name).text().get());
}

float numberOf(pugi::xml_node dict, std::string_view name) {
    return valueOf(dict, name).text().as_float();
}

bool flagOf(pugi::xml_node dict, std::string_view name) {
    return std::string_view(valueOf(dict, name).name()) == "true";
}

struct FramePlace {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

bool readFormat0(pugi::xml_node d, FramePlace& out) {
    out.rect = {numberOf(d, "x"), numberOf(d, "y"), numberOf(d, "width"), numberOf(d, "height")};
    out.offset = {numberOf(d, "offsetX"), numberOf(d, "offsetY")};
    out.originalSize = {std::abs(numberOf(d, "originalWidth")),
                        std::abs(numberOf(d, "originalHeight"))};
    return true;
}

bool readFormat12(pugi::xml_node d, FramePlace& out) {
    const std::vector<float> frame = numbersOf(d, "frame");
    const std::vector<float> offset = numbersOf(d, "offset");
    const std::vector<float> source = numbersOf(d, "sourceSize");
    if (frame.size() != 4) return false;
    out.rect = {frame[0], frame[1], frame[2], frame[3]};
    if (offset.size() == 2) out.offset = {offset[0], offset[1]};
    if (source.size() == 2) out.originalSize = {source[0], source[1]};
    out.rotated = flagOf(d, "rotated");
    return true;
}

bool readFormat3(pugi::xml_node d, FramePlace& out) {
    const std::vector<float> rect = numbersOf(d, "textureRect");
    const std::vector<float> offset = numbersOf(d, "spriteOffset");
    const std::vector<float> source = numbersOf(d, "spriteSourceSize");
    if (rect.size() != 4) return false;
    out.rect = {rect[0], rect[1], rect[2], rect[3]};
    if (offset.size() == 2) out.offset = {offset[0], offset[1]};
    if (source.size() == 2) out.originalSize = {source[0], source[1]};
    out.rotated = flagOf(d, "textureRotated");
    return true;
}

// Whether the frame lies inside the texture (as stored, rotation included).
bool fitsIn(const FramePlace& place, const Texture& texture) {
    const Rect& r = place.rect;
    const float w = place.rotated ? r.size.height : r.size.width;
    const float h = place.rotated ? r.size.width : r.size.height;
    return r.minX() >= 0 && r.minY() >= 0 && w > 0 && h > 0 &&
           r.minX() + w <= texture.pixelWidth() && r.minY() + h <= texture.pixelHeight();
}

std::string folderOf(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? std::string{} : std::string(name.substr(0, slash + 1));
}

std::string withPngExtension(std::string_view plist) {
    std::string name(plist);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos) name.erase(dot);
    return name + ".png";
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
    return addSpriteFramesWithFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, Texture* texture) {
    if (isLoaded(plist)) return true;
    const std::string path = resolveResource(plist);
    if (path.empty()) {
        log("sprite sheet: no file called '%.*s'", int(plist.size()), plist.data());
        return false;
    }
    return load(path, plist, texture);
}

bool SpriteFrameCache::load(const std::string& path, std::string_view plist, Texture* texture) {
    const std::string sheet(plist);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        log("sprite sheet: '%s' is not readable XML: %s at byte %td", sheet.c_str(),
            parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    if (std::string_view(frames.name()) != "dict") {
        log("sprite sheet: '%s' has no frames dictionary", sheet.c_str());
        return false;
    }
    const pugi::xml_node metadata = valueOf(root, "metadata");
    const int format = metadata ? valueOf(metadata, "format").text().as_int(0) : 0;
    if (format < 0 || format > 3) {
        log("sprite sheet: '%s' has unknown format %d", sheet.c_str(), format);
        return false;
    }
    if (!texture) {
        std::string textureName = valueOf(metadata, "textureFileName").text().get();
        if (textureName.empty())
            textureName = valueOf(metadata, "realTextureFileName").text().get();
        textureName = textureName.empty() ? withPngExtension(plist) : folderOf(plist) + textureName;
        texture = textureCache().addImage(textureName);
        if (!texture) {
            log("sprite sheet: '%s' has no texture '%s'", sheet.c_str(), textureName.c_str());
            return false;
        }
    }

    int damaged = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node entry = key.next_sibling();
        FramePlace place;
        bool read = false;
        if (std::string_view(entry.name()) == "dict") {
            read = format == 0   ? readFormat0(entry, place)
                   : format == 3 ? readFormat3(entry, place)
                                 : readFormat12(entry, place);
        }
        if (!read || !fitsIn(place, *texture)) {
            ++damaged;
            log("sprite sheet: '%s' frame '%s' is damaged; skipped", sheet.c_str(),
                key.text().get());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, place.rect, place.rotated, place.offset,
                                           place.originalSize),
                       key.text().get());
    }
    loadedSheets_[sheet] = true;
    return damaged == 0;
}

bool SpriteFrameCache::isLoaded(std::string_view plist) const {
    return loadedSheets_.contains(std::string(plist));
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
    if (frame) frames_[std::string(name)] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    frames_.erase(std::string(name));
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
}

SpriteFrameCache& spriteFrameCache() {
    static SpriteFrameCache cache;
    return cache;
}

}  // namespace rt
