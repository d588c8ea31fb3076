#include "runtime/OffscreenSurface.h"

#include <SDL.h>

#include "runtime/Log.h"

namespace rt {

OffscreenSurface::OffscreenSurface(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log("offscreen: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return;
    }
    device_ = SDL_CreateSoftwareRenderer(surface_);
    if (!device_) {
        log("offscreen: no software renderer: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(device_);
}

OffscreenSurface::~OffscreenSurface() {
    renderer_.reset();
    if (device_) SDL_DestroyRenderer(device_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B OffscreenSurface::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    SDL_LockSurface(surface_);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(surface_);
    Color4B color;
    SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace rt
