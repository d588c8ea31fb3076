// Packs PNG pictures into one sprite sheet and writes its property list.
//   xq-packer SHEET.png SHEET.plist PICTURE.png...
// Each frame is named after its picture's file name.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlistWriter.h"
#include "SheetLayout.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int pack(const std::string& sheetPath, const std::string& plistPath,
         const std::vector<std::string>& picturePaths) {
    std::vector<SurfacePtr> pictures;
    std::vector<packer::FrameSize> sizes;
    for (const std::string& path : picturePaths) {
        SurfacePtr picture = loadRgba(path);
        if (!picture) {
            std::fprintf(stderr, "xq-packer: cannot read %s: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
        sizes.push_back({std::filesystem::path(path).filename().string(), picture->w, picture->h});
        pictures.push_back(std::move(picture));
    }

    const packer::SheetLayout layout = packer::layoutSheet(sizes);
    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!sheet) {
        std::fprintf(stderr, "xq-packer: cannot make a %dx%d sheet\n", layout.width, layout.height);
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const packer::PlacedFrame& frame = layout.frames[i];
        SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
        SDL_SetSurfaceBlendMode(pictures[i].get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pictures[i].get(), nullptr, sheet.get(), &target);
    }

    if (IMG_SavePNG(sheet.get(), sheetPath.c_str()) != 0) {
        std::fprintf(stderr, "xq-packer: cannot write %s: %s\n", sheetPath.c_str(), IMG_GetError());
        return 1;
    }
    const std::string textureName = std::filesystem::path(sheetPath).filename().string();
    if (!writeText(plistPath, packer::plistText(layout, textureName))) {
        std::fprintf(stderr, "xq-packer: cannot write %s\n", plistPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: xq-packer SHEET.png SHEET.plist PICTURE.png...\n");
        return 2;
    }
    return pack(argv[1], argv[2], std::vector<std::string>(argv + 3, argv + argc));
}
