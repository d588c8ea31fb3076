#pragma once

#include <string>
#include <vector>

#include "runtime/OffscreenSurface.h"

namespace rt::testing {

// A filled rectangle of a test picture; x, y from the picture's top left.
struct Patch {
    int x, y, width, height;
    Color4B color;
};

// Writes a PNG of `width` x `height` transparent pixels with the patches
// painted on it; returns false when it could not be written.
inline bool writePicture(const std::string& path, int width, int height,
                         const std::vector<Patch>& patches) {
    OffscreenSurface canvas(width, height);
    if (!canvas.valid()) return false;
    Renderer& renderer = canvas.renderer();
    renderer.beginFrame({float(width), float(height)}, 1, {0, 0}, {0, 0, 0, 0});
    for (const Patch& p : patches) {
        const Rect world(float(p.x), float(height - p.y - p.height), float(p.width),
                         float(p.height));
        renderer.drawRect(world, AffineTransform::identity(), p.color);
    }
    return renderer.savePng(path);
}

// The pixel under the design point `p` on a surface drawn at scale 1 from
// the origin (design y up, pixel rows down).
inline Color4B pixelAt(const OffscreenSurface& surface, Vec2 p) {
    return surface.pixel(int(p.x), surface.height() - 1 - int(p.y));
}

inline bool near(Color4B a, Color4B b, int tolerance = 8) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace rt::testing
