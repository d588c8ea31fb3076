#include "ResourceFiles.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "BuiltResources.h"
#include "TestPaths.h"

namespace resources_test {

std::filesystem::path resourceRoot() {
    return rt::testing::builtResources();
}

std::filesystem::path sourceRoot() {
    return testPaths::sourceDir();
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// "{{x,y},{w,h}}" -> the four numbers
bool parseRect(const std::string& text, FrameRect& rect) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width,
                       &rect.height) == 4;
}

}  // namespace

std::map<std::string, FrameRect> readSheetFrames(const std::filesystem::path& plist) {
    std::map<std::string, FrameRect> frames;
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return frames;
    pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) != "frames") continue;
        pugi::xml_node dict = key.next_sibling("dict");
        for (pugi::xml_node name = dict.child("key"); name; name = name.next_sibling("key")) {
            pugi::xml_node entry = name.next_sibling("dict");
            for (pugi::xml_node field = entry.child("key"); field;
                 field = field.next_sibling("key")) {
                FrameRect rect;
                if (std::string(field.text().get()) == "frame" &&
                    parseRect(field.next_sibling("string").text().get(), rect)) {
                    frames[name.text().get()] = rect;
                }
            }
        }
    }
    return frames;
}

Surface loadRgba(const std::filesystem::path& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

SDL_Color pixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<float> decodeSamples(const std::filesystem::path& path) {
    const std::string command = "sox -V1 '" + path.string() +
                                "' -t raw -e signed-integer -b 16 -c 1 -r 44100 - 2>/dev/null";
    std::vector<float> samples;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return samples;
    int16_t buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, sizeof(int16_t), 4096, pipe)) > 0) {
        for (size_t i = 0; i < count; ++i) samples.push_back(buffer[i] / 32768.0f);
    }
    pclose(pipe);
    return samples;
}

}  // namespace resources_test
