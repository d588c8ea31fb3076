#include "runtime/BoxBlur.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rt {

namespace {

// A pixel's four 8-bit channels spread into 16-bit lanes, so one 64-bit
// add or subtract updates all four running sums (a window of at most 257
// pixels keeps each lane below 65536).
uint64_t spread(uint32_t p) {
    const uint64_t v = p;
    return (v & 0xFF) | ((v & 0xFF00) << 8) | ((v & 0xFF0000) << 16) | ((v & 0xFF000000) << 24);
}

// Divides each lane by the window with a 16-bit fixed-point reciprocal:
// lanes 0 and 2 share one multiply, lanes 1 and 3 another (each product
// stays below 2^32, so the pairs do not overlap).
uint32_t average(uint64_t sum, uint32_t reciprocal) {
    constexpr uint64_t kPairMask = 0x0000FFFF0000FFFFull;
    constexpr uint64_t kRounding = 0x0000800000008000ull;
    const uint64_t even = (sum & kPairMask) * reciprocal + kRounding;
    const uint64_t odd = ((sum >> 16) & kPairMask) * reciprocal + kRounding;
    return uint32_t(((even >> 16) & 0xFF) | ((odd >> 8) & 0xFF00) | ((even >> 32) & 0xFF0000) |
                    ((odd >> 24) & 0xFF000000));
}

void blurRows(uint32_t* pixels, int width, int height, int stride, int radius, uint32_t reciprocal,
              std::vector<uint64_t>& padded) {
    padded.resize(size_t(width + 2 * radius + 1));
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + y * stride;
        // The row with its edge pixels repeated `radius` times on each side.
        std::fill_n(padded.begin(), radius, spread(row[0]));
        for (int x = 0; x < width; ++x) padded[size_t(radius + x)] = spread(row[x]);
        std::fill_n(padded.begin() + radius + width, radius + 1, spread(row[width - 1]));
        uint64_t sum = 0;
        for (int i = 0; i <= 2 * radius; ++i) sum += padded[size_t(i)];
        for (int x = 0; x < width; ++x) {
            row[x] = average(sum, reciprocal);
            sum += padded[size_t(x + 2 * radius + 1)] - padded[size_t(x)];
        }
    }
}

// Columns all at once, a row at a time, so memory is read in order.
void blurColumns(uint32_t* pixels, int width, int height, int stride, int radius,
                 uint32_t reciprocal, std::vector<uint64_t>& original,
                 std::vector<uint64_t>& sums) {
    original.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            original[size_t(y) * size_t(width) + size_t(x)] = spread(pixels[y * stride + x]);
    auto rowOf = [&](int y) {
        return original.data() + ptrdiff_t(std::clamp(y, 0, height - 1)) * width;
    };
    sums.assign(size_t(width), 0);
    for (int k = -radius; k <= radius; ++k) {
        const uint64_t* row = rowOf(k);
        for (int x = 0; x < width; ++x) sums[size_t(x)] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* target = pixels + y * stride;
        const uint64_t* entering = rowOf(y + radius + 1);
        const uint64_t* leaving = rowOf(y - radius);
        for (int x = 0; x < width; ++x) {
            target[x] = average(sums[size_t(x)], reciprocal);
            sums[size_t(x)] += entering[x] - leaving[x];
        }
    }
}

}  // namespace

void boxBlur(SDL_Surface* surface, int radius, int passes) {
    if (!surface || radius <= 0 || surface->format->BytesPerPixel != 4) return;
    if (surface->w <= 0 || surface->h <= 0) return;
    radius = std::min(radius, 128);
    const uint32_t reciprocal = (1u << 16) / uint32_t(2 * radius + 1);
    SDL_LockSurface(surface);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    std::vector<uint64_t> padded, original, sums;
    for (int pass = 0; pass < passes; ++pass) {
        blurRows(pixels, surface->w, surface->h, stride, radius, reciprocal, padded);
        blurColumns(pixels, surface->w, surface->h, stride, radius, reciprocal, original, sums);
    }
    SDL_UnlockSurface(surface);
}

}  // namespace rt
