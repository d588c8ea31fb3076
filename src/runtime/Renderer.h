#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/BlendFunc.h"
#include "runtime/Geometry.h"
#include "runtime/Ref.h"
#include "runtime/Texture.h"

struct SDL_Renderer;

namespace rt {

// One corner of a drawn triangle: a position in world (design) points, a
// colour that multiplies the texture, and a texture coordinate in 0..1.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// The drawing interface the scene graph draws through. Positions are in
// design points with y up; the renderer maps them to device pixels with the
// view of the current frame or render target. Everything is drawn as
// textured triangles, so any affine transform, tint and opacity is exact.
class Renderer {
public:
    // Draws on `device`, which the caller owns and keeps alive longer.
    explicit Renderer(SDL_Renderer* device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* device() const { return device_; }

    // The device's output size in pixels.
    Size outputSize() const;

    // Starts a frame on the device output: a design point p lands on pixel
    // ((p - visibleOrigin) * scale) with y turned downwards. Clears to
    // `clearColor`.
    void beginFrame(Size framePixels, float scale, Vec2 visibleOrigin,
                    Color4B clearColor = {0, 0, 0, 255});
    // Shows the frame (a no-op on an off-screen device).
    void endFrame();

    // Redirects drawing into `target` until endTarget(); the target's
    // pixels cover the design rectangle `area`. Targets nest.
    void beginTarget(Texture& target, const Rect& area, bool clear = true,
                     Color4B clearColor = {0, 0, 0, 0});
    void endTarget();

    // Triangles: indices into `vertices`, three per triangle. `texture`
    // may be null for flat-coloured shapes.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendFunc blend = kBlendNormal);

    // The rectangle `local` of node space, mapped by `nodeToWorld`, showing
    // the texture pixels `source` of `texture`. A `rotated` source is stored
    // turned a quarter clockwise in the texture (as sprite sheets pack).
    void drawQuad(Texture* texture, const Rect& source, bool rotated, const Rect& local,
                  const AffineTransform& nodeToWorld, Color4B color, BlendFunc blend = kBlendNormal,
                  bool flipX = false, bool flipY = false);
    void drawRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color);

    // Scissor clipping by axis-aligned world rectangles; each push clips to
    // its rectangle within the clip already in force.
    void pushClip(const Rect& world);
    void popClip();
    bool clipIsEmpty() const;

    // Fingerprinting: while on, nothing reaches the device; every frame,
    // target, clip and triangle is folded into a number instead, the same
    // for two frames exactly when they would draw the same. A still screen
    // is found so without drawing it. readPixels gives nothing meanwhile.
    // On a software device a picture moved within the pixels it already
    // covers draws the same, so a slow drift is drawn only when it shows.
    void setFingerprinting(bool on) { fingerprinting_ = on; }
    bool fingerprinting() const { return fingerprinting_; }
    uint64_t fingerprint() const { return fingerprint_; }
    // Makes this frame's fingerprint unlike any other (drawing that changes
    // from frame to frame by itself, such as a blur building up).
    void markChanging();

    // The pixels of the current output (frame or target), top row first.
    SurfacePtr readPixels() const;
    bool savePng(const std::string& path) const;

    // Triangles drawn since beginFrame (for measurements).
    int trianglesThisFrame() const { return triangles_; }

private:
    struct View {
        Texture* target = nullptr;  // null: the device output
        AffineTransform designToPixels;
        Size pixels;
        std::vector<Rect> clips;  // in pixels
    };

    void fold(uint64_t word);
    void foldFloat(float value);
    void foldRect(const Rect& rect);
    void foldTriangles(Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendFunc blend);
    // The whole pixels an upright, evenly tinted rectangle covers on a
    // device that copies such rectangles to whole pixels; none elsewhere.
    struct PixelBox {
        int x, y, w, h;
    };
    std::optional<PixelBox> snappedCopy(std::span<const Vertex> vertices,
                                        std::span<const int> indices) const;

    View& view() { return views_.back(); }
    const View& view() const { return views_.back(); }
    void applyClip();

    SDL_Renderer* device_;
    std::vector<View> views_;
    int triangles_ = 0;
    bool fingerprinting_ = false;
    bool snapsCopiesToPixels_ = false;  // the device truncates copies to whole pixels
    uint64_t fingerprint_ = 0;
    uint64_t changingFrames_ = 0;
};

}  // namespace rt
