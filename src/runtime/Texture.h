#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Geometry.h"
#include "runtime/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace rt {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
// Owns an SDL surface (pixels in memory).
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture that can be drawn. A loaded picture keeps its pixels in memory
// and makes the device texture on first use by a renderer, so pictures load
// before any renderer exists (and survive a renderer being replaced). A
// picture read from a file then lets its pixels go, since the device holds
// a copy: it is decoded again only if a renderer needs it anew or its
// pixels are asked for. A render-target texture lives only on its device.
class Texture : public Ref {
public:
    // Takes ownership of `surface`; it is converted to the drawing format.
    static RefPtr<Texture> fromSurface(SDL_Surface* surface);
    // A picture file (PNG, JPEG ...); null with a log line when unreadable.
    static RefPtr<Texture> fromFile(const std::string& path);
    // Pixels in memory the renderer may draw into; null on failure.
    static RefPtr<Texture> renderTarget(SDL_Renderer* renderer, int width, int height);

    ~Texture() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    bool isRenderTarget() const { return renderTarget_; }

    // The device texture for `renderer`, made (or remade) on demand.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    // The pixels in memory; null for a render target and for a picture
    // from a file once it is on a device.
    SDL_Surface* surface() const { return surface_; }
    // One pixel of a picture in memory, (0, 0) at the top left; transparent
    // black outside it or for a render target.
    Color4B pixel(int x, int y) const;

    // Identifies the picture for as long as the process runs (a freed
    // texture's address may be reused, its serial never is), and counts
    // changes of a render target's pixels: together they tell whether a
    // frame would show the same pixels as the one before.
    uint64_t serial() const { return serial_; }
    uint64_t contentVersion() const { return contentVersion_; }
    void contentChanged() { ++contentVersion_; }

    // Scaling filter: linear for pictures drawn at any scale (the default),
    // nearest for pixel-exact art.
    void setSmooth(bool smooth);

    // Called by a renderer about to be destroyed: every texture forgets its
    // device copy on that renderer (pictures are uploaded again elsewhere).
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    Texture();
    void dropDeviceTexture();
    bool upload(SDL_Renderer* renderer);

    SDL_Surface* surface_ = nullptr;
    std::string sourceFile_;  // where the pixels can be read again
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceOwner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t serial_;
    uint64_t contentVersion_ = 0;
    bool renderTarget_ = false;
    bool smooth_ = true;
};

}  // namespace rt
