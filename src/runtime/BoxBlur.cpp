#include "runtime/BoxBlur.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rt {

namespace {

// One box filter along a run of `count` pixels `stride` words apart.
void blurRun(uint32_t* pixels, int count, int stride, int radius, std::vector<uint32_t>& copy) {
    copy.resize(size_t(count));
    for (int i = 0; i < count; ++i) copy[size_t(i)] = pixels[i * stride];
    auto at = [&](int i) { return copy[size_t(std::clamp(i, 0, count - 1))]; };
    const int window = 2 * radius + 1;
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i) {
        const uint32_t p = at(i);
        for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + window / 2) / window) << (8 * c);
        pixels[i * stride] = out;
        const uint32_t leaving = at(i - radius), entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c)
            sum[c] += ((entering >> (8 * c)) & 0xFF) - ((leaving >> (8 * c)) & 0xFF);
    }
}

}  // namespace

void boxBlur(SDL_Surface* surface, int radius, int passes) {
    if (!surface || radius <= 0 || surface->format->BytesPerPixel != 4) return;
    SDL_LockSurface(surface);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    std::vector<uint32_t> copy;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < surface->h; ++y)
            blurRun(pixels + y * stride, surface->w, 1, radius, copy);
        for (int x = 0; x < surface->w; ++x) blurRun(pixels + x, surface->h, stride, radius, copy);
    }
    SDL_UnlockSurface(surface);
}

}  // namespace rt
