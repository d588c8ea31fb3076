#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace resources_test {

std::filesystem::path resourceRoot();
std::filesystem::path sourceRoot();
std::string readText(const std::filesystem::path& path);

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frames of a sheet's property list by name; empty when unreadable.
std::map<std::string, FrameRect> readSheetFrames(const std::filesystem::path& plist);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
// A picture as 32-bit RGBA, or null.
Surface loadRgba(const std::filesystem::path& path);
SDL_Color pixelAt(const SDL_Surface& surface, int x, int y);

// Mono 16-bit samples at 44.1 kHz, decoded by sox (WAV and MP3 alike).
std::vector<float> decodeSamples(const std::filesystem::path& path);

}  // namespace resources_test
