#pragma once

#include <memory>

#include "runtime/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace rt {

// Pixels in memory with SDL's software renderer on them: drawing without a
// display, a window or a GPU (headless runs, tests, screenshots).
class OffscreenSurface {
public:
    OffscreenSurface(int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // False when SDL could not make the surface or its renderer (logged).
    bool valid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    Renderer& renderer() { return *renderer_; }
    // The colour of one pixel of the last drawn output, (0, 0) at the top left.
    Color4B pixel(int x, int y) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace rt
