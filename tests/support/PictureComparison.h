#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Texture.h"

namespace rt::testing {

// The pixels of a picture, (0, 0) at the top left.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    bool empty() const { return pixels.empty(); }
    Color4B at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// An empty picture when the file cannot be read.
inline Picture readPicture(const std::filesystem::path& file) {
    RefPtr<Texture> texture = Texture::fromFile(file.string());
    Picture picture;
    if (!texture) return picture;
    picture.width = texture->pixelWidth();
    picture.height = texture->pixelHeight();
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(texture->pixel(x, y));
    return picture;
}

// How far a drawn frame is from its reference. A pixel counts as changed
// when one of its colour channels moved by more than kChannelSlack, and a
// few changed pixels are allowed. The headless renderer is deterministic:
// two runs, an instrumented build and a larger font subset all drew the
// compared screens without one changed pixel. The slack is for harmless
// drift, say a glyph's anti-aliased edge or a blend rounded the other way,
// while on a 240 x 360 frame one digit of the score changes 0.02 %, a
// missing button 0.6 % and a shift by one pixel 5 % of the pixels.
struct PictureDifference {
    static constexpr int kChannelSlack = 32;
    // Changed pixels allowed, as a share of all pixels (8 of a 240 x 360 frame).
    static constexpr double kChangedShareAllowed = 0.0001;

    bool sameSize = false;
    double changedShare = 1;
    int largestChannelChange = 255;

    bool alike() const { return sameSize && changedShare <= kChangedShareAllowed; }
    std::string describe() const {
        if (!sameSize) return "the sizes differ";
        return std::to_string(changedShare * 100) + "% of the pixels changed (at most " +
               std::to_string(kChangedShareAllowed * 100) + "% allowed), the largest by " +
               std::to_string(largestChannelChange);
    }
};

inline PictureDifference compare(const Picture& drawn, const Picture& reference) {
    PictureDifference d;
    d.sameSize =
        !drawn.empty() && drawn.width == reference.width && drawn.height == reference.height;
    if (!d.sameSize) return d;
    size_t changed = 0;
    int largest = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        const Color4B a = drawn.pixels[i];
        const Color4B b = reference.pixels[i];
        const int change = std::max(
            {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        largest = std::max(largest, change);
        changed += change > PictureDifference::kChannelSlack;
    }
    d.changedShare = double(changed) / double(drawn.pixels.size());
    d.largestChannelChange = largest;
    return d;
}

}  // namespace rt::testing
