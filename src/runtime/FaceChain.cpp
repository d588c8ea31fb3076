#include "runtime/FaceChain.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/FontCache.h"

namespace rt {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

}  // namespace

TTF_Font* FaceChain::fallback() const {
    if (!fallbackOpened_) {
        fallbackOpened_ = true;
        fallback_ = openFallback_ ? openFallback_() : nullptr;
        if (fallback_ == face_) fallback_ = nullptr;
    }
    return fallback_;
}

std::vector<FaceChain::Run> FaceChain::runs(std::u32string_view line) const {
    std::vector<Run> out;
    size_t start = 0;
    TTF_Font* current = face_;
    for (size_t i = 0; i < line.size(); ++i) {
        TTF_Font* face = face_;
        if (!TTF_GlyphIsProvided32(face_, Uint32(line[i]))) {
            TTF_Font* other = fallback();
            if (other && TTF_GlyphIsProvided32(other, Uint32(line[i]))) face = other;
        }
        if (face != current && i > start) {
            out.push_back({current, line.substr(start, i - start)});
            start = i;
        }
        current = face;
    }
    if (start < line.size()) out.push_back({current, line.substr(start)});
    return out;
}

float FaceChain::width(std::u32string_view line) const {
    int total = 0;
    for (const Run& run : runs(line)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.face, encodeUtf8(run.text).c_str(), &w, &h);
        total += w;
    }
    return float(total);
}

SDL_Surface* FaceChain::render(std::u32string_view line) const {
    if (line.empty()) return nullptr;
    const std::vector<Run> parts = runs(line);
    if (parts.size() == 1 && parts[0].face == face_)
        return TTF_RenderUTF8_Blended(face_, encodeUtf8(line).c_str(), kWhite);
    std::vector<SDL_Surface*> pictures;
    int width = 0;
    for (const Run& run : parts) {
        pictures.push_back(TTF_RenderUTF8_Blended(run.face, encodeUtf8(run.text).c_str(), kWhite));
        if (pictures.back()) width += pictures.back()->w;
    }
    SDL_Surface* joined = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, width), std::max(1, TTF_FontHeight(face_)), 32, SDL_PIXELFORMAT_ARGB8888);
    if (joined) SDL_FillRect(joined, nullptr, 0);
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* picture = pictures[i];
        if (!picture) continue;
        if (joined) {
            // Runs of different faces share the first face's baseline.
            SDL_Rect to{x, TTF_FontAscent(face_) - TTF_FontAscent(parts[i].face), picture->w,
                        picture->h};
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(picture, nullptr, joined, &to);
        }
        x += picture->w;
        SDL_FreeSurface(picture);
    }
    return joined;
}

}  // namespace rt
