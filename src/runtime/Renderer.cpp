#include "runtime/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "runtime/Log.h"

namespace rt {

namespace {

// SDL's fixed blend modes cover the pairs layouts use; custom factor pairs
// are not available on every SDL renderer (the software one has none), so
// any other pair draws as ordinary alpha blending.
SDL_BlendMode sdlBlendMode(BlendFunc blend) {
    if (blend == kBlendAdditive) return SDL_BLENDMODE_ADD;
    if (blend == kBlendDisable) return SDL_BLENDMODE_NONE;
    if (blend == BlendFunc{BlendFactor::One, BlendFactor::One}) return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

SDL_Rect toPixelRect(const Rect& r) {
    const int x0 = int(std::floor(r.minX() + 0.5f));
    const int y0 = int(std::floor(r.minY() + 0.5f));
    const int x1 = int(std::floor(r.maxX() + 0.5f));
    const int y1 = int(std::floor(r.maxY() + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Maps the design rectangle `area` onto a pixel grid of `pixels`, y down.
AffineTransform viewOf(const Rect& area, Size pixels) {
    const float sx = area.size.width > 0 ? pixels.width / area.size.width : 1;
    const float sy = area.size.height > 0 ? pixels.height / area.size.height : 1;
    return {sx, 0, 0, -sy, -area.minX() * sx, pixels.height + area.minY() * sy};
}

std::vector<SDL_Vertex>& scratchVertices() {
    static std::vector<SDL_Vertex> vertices;
    return vertices;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* device) : device_(device) {
    SDL_RendererInfo info{};
    snapsCopiesToPixels_ =
        device_ && SDL_GetRendererInfo(device_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    const Size size = outputSize();
    views_.push_back({nullptr, viewOf({0, 0, size.width, size.height}, size), size, {}});
}

Renderer::~Renderer() {
    Texture::forgetRenderer(device_);
}

Size Renderer::outputSize() const {
    int w = 0, h = 0;
    if (device_) SDL_GetRendererOutputSize(device_, &w, &h);
    return {float(w), float(h)};
}

void Renderer::fold(uint64_t word) {
    // FNV-1a over the word's bytes.
    for (int i = 0; i < 8; ++i) {
        fingerprint_ ^= (word >> (8 * i)) & 0xFF;
        fingerprint_ *= 0x100000001B3ull;
    }
}

void Renderer::foldFloat(float value) {
    // memcpy rather than std::bit_cast: the browser build's C++ library
    // lacks it.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    fold(bits);
}

void Renderer::foldRect(const Rect& rect) {
    for (float v : {rect.minX(), rect.minY(), rect.size.width, rect.size.height}) foldFloat(v);
}

void Renderer::foldTriangles(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendFunc blend) {
    fold(texture ? texture->serial() : 0);
    fold(texture ? texture->contentVersion() : 0);
    fold(uint64_t(sdlBlendMode(blend)));
    const std::optional<PixelBox> box = snappedCopy(vertices, indices);
    if (box) {
        fold(0x5EC7'0000ull);
        for (int v : {box->x, box->y, box->w, box->h}) fold(uint64_t(uint32_t(v)));
    }
    for (const Vertex& v : vertices) {
        if (!box) {
            foldFloat(v.position.x);
            foldFloat(v.position.y);
        }
        foldFloat(v.uv.x);
        foldFloat(v.uv.y);
        fold(uint64_t(v.color.r) << 24 | v.color.g << 16 | v.color.b << 8 | v.color.a);
    }
    for (int index : indices) fold(uint64_t(uint32_t(index)));
}

std::optional<Renderer::PixelBox> Renderer::snappedCopy(std::span<const Vertex> vertices,
                                                        std::span<const int> indices) const {
    // Corners as drawQuad gives them: bottom-left, bottom-right, top-left,
    // top-right, as two triangles, evenly tinted.
    static constexpr int kRectangle[6] = {0, 1, 2, 2, 1, 3};
    if (!snapsCopiesToPixels_ || vertices.size() != 4 ||
        !std::equal(indices.begin(), indices.end(), kRectangle, kRectangle + std::size(kRectangle)))
        return std::nullopt;
    const Color4B c = vertices[0].color;
    for (const Vertex& v : vertices)
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
            return std::nullopt;
    const AffineTransform& toPixels = view().designToPixels;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels.apply(vertices[i].position);
    if (p[0].x != p[2].x || p[1].x != p[3].x || p[0].y != p[1].y || p[2].y != p[3].y)
        return std::nullopt;
    // The software renderer copies such a rectangle to whole pixels: its
    // corner truncated, its size the truncated difference of the corners.
    // That difference carries the float error of the two corners' separate
    // transforms (99.99999 for a 100-pixel picture), which would make the
    // picture a pixel narrower on some frames; the size is taken with that
    // error forgiven.
    constexpr float kForgiven = 1.0f / 1024;
    const float left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    const float top = std::min(p[0].y, p[2].y), bottom = std::max(p[0].y, p[2].y);
    return PixelBox{int(left), int(top), int(right - left + kForgiven),
                    int(bottom - top + kForgiven)};
}

void Renderer::markChanging() {
    fold(0xC4A9'61E5'0000'0000ull | ++changingFrames_);
}

void Renderer::beginFrame(Size framePixels, float scale, Vec2 visibleOrigin, Color4B clearColor) {
    views_.resize(1);
    const float s = scale > 0 ? scale : 1;
    const Rect area{visibleOrigin, {framePixels.width / s, framePixels.height / s}};
    view() = {nullptr, viewOf(area, framePixels), framePixels, {}};
    triangles_ = 0;
    if (fingerprinting_) {
        fingerprint_ = 0xCBF29CE484222325ull;
        foldRect(area);
        foldRect({{0, 0}, framePixels});
        fold(uint64_t(clearColor.r) << 24 | clearColor.g << 16 | clearColor.b << 8 | clearColor.a);
        return;
    }
    SDL_SetRenderTarget(device_, nullptr);
    applyClip();
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(device_);
}

void Renderer::endFrame() {
    if (views_.size() > 1) {
        log("renderer: a frame ended inside %zu open render targets", views_.size() - 1);
        views_.resize(1);
        if (!fingerprinting_) SDL_SetRenderTarget(device_, nullptr);
    }
    if (!fingerprinting_) SDL_RenderPresent(device_);
}

void Renderer::beginTarget(Texture& target, const Rect& area, bool clear, Color4B clearColor) {
    if (fingerprinting_) {
        views_.push_back({&target, viewOf(area, target.size()), target.size(), {}});
        fold(0x7A26'E700ull);
        fold(target.serial());
        foldRect(area);
        fold(clear ? uint64_t(clearColor.r) << 24 | clearColor.g << 16 | clearColor.b << 8 |
                         clearColor.a
                   : 0x1'0000'0000ull);
        return;
    }
    // What the target shows is drawn again.
    target.contentChanged();
    SDL_Texture* device = target.deviceTexture(device_);
    if (!device || !target.isRenderTarget()) {
        log("renderer: texture is not a render target of this renderer");
        views_.push_back(view());  // keep begin/end paired; draw where we were
        return;
    }
    const Size pixels = target.size();
    views_.push_back({&target, viewOf(area, pixels), pixels, {}});
    SDL_SetRenderTarget(device_, device);
    applyClip();
    if (clear) {
        SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(device_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(device_);
    }
}

void Renderer::endTarget() {
    if (views_.size() <= 1) {
        log("renderer: endTarget without beginTarget");
        return;
    }
    views_.pop_back();
    if (fingerprinting_) {
        fold(0x7A26'E7E0ull);
        return;
    }
    Texture* target = view().target;
    SDL_SetRenderTarget(device_, target ? target->deviceTexture(device_) : nullptr);
    applyClip();
}

void Renderer::pushClip(const Rect& world) {
    Rect pixels = view().designToPixels.applyToRect(world);
    if (!view().clips.empty()) pixels = intersection(pixels, view().clips.back());
    view().clips.push_back(pixels);
    applyClip();
}

void Renderer::popClip() {
    if (view().clips.empty()) {
        log("renderer: popClip without pushClip");
        return;
    }
    view().clips.pop_back();
    applyClip();
}

bool Renderer::clipIsEmpty() const {
    if (view().clips.empty()) return false;
    const SDL_Rect r = toPixelRect(view().clips.back());
    return r.w <= 0 || r.h <= 0;
}

void Renderer::applyClip() {
    if (fingerprinting_) {
        fold(0xC11Full);
        if (!view().clips.empty()) foldRect(view().clips.back());
        return;
    }
    if (view().clips.empty()) {
        SDL_RenderSetClipRect(device_, nullptr);
        return;
    }
    const SDL_Rect r = toPixelRect(view().clips.back());
    SDL_RenderSetClipRect(device_, &r);
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendFunc blend) {
    if (vertices.empty() || indices.size() < 3 || clipIsEmpty()) return;
    if (fingerprinting_) {
        foldTriangles(texture, vertices, indices, blend);
        return;
    }
    SDL_Texture* device = nullptr;
    if (texture) {
        device = texture->deviceTexture(device_);
        if (!device) return;
        SDL_SetTextureBlendMode(device, sdlBlendMode(blend));
    } else {
        SDL_SetRenderDrawBlendMode(device_, sdlBlendMode(blend));
    }
    const AffineTransform& toPixels = view().designToPixels;
    std::vector<SDL_Vertex>& out = scratchVertices();
    out.clear();
    for (const Vertex& v : vertices) {
        const Vec2 p = toPixels.apply(v.position);
        out.push_back({{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    if (const std::optional<PixelBox> box = snappedCopy(vertices, indices)) {
        // Whole pixels, so that the copy is the one the fingerprint knows.
        const float left = std::min(out[0].position.x, out[1].position.x);
        const float top = std::min(out[0].position.y, out[2].position.y);
        for (SDL_Vertex& v : out) {
            v.position.x = float(v.position.x == left ? box->x : box->x + box->w);
            v.position.y = float(v.position.y == top ? box->y : box->y + box->h);
        }
    }
    const int count = int(indices.size() / 3 * 3);
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || size_t(indices[i]) >= vertices.size()) {
            log("renderer: triangle index %d outside %zu vertices", indices[i], vertices.size());
            return;
        }
    }
    if (SDL_RenderGeometry(device_, device, out.data(), int(out.size()), indices.data(), count) !=
        0) {
        log("renderer: drawing failed: %s", SDL_GetError());
        return;
    }
    triangles_ += count / 3;
}

void Renderer::drawQuad(Texture* texture, const Rect& source, bool rotated, const Rect& local,
                        const AffineTransform& nodeToWorld, Color4B color, BlendFunc blend,
                        bool flipX, bool flipY) {
    if (color.a == 0 && blend != kBlendDisable) return;
    // Texture corners in pixels for the quad's bottom-left, bottom-right,
    // top-left and top-right corners.
    const float x = source.minX(), y = source.minY();
    const float w = source.size.width, h = source.size.height;
    Vec2 bl{x, y + h}, br{x + w, y + h}, tl{x, y}, tr{x + w, y};
    if (rotated) {
        bl = {x, y};
        br = {x, y + w};
        tl = {x + h, y};
        tr = {x + h, y + w};
    }
    if (flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    const float tw = texture ? float(texture->pixelWidth()) : 1;
    const float th = texture ? float(texture->pixelHeight()) : 1;
    auto uv = [&](Vec2 p) { return Vec2{p.x / tw, p.y / th}; };
    const Vertex quad[5] = {
        {nodeToWorld.apply({local.minX(), local.minY()}), color, uv(bl)},
        {nodeToWorld.apply({local.maxX(), local.minY()}), color, uv(br)},
        {nodeToWorld.apply({local.minX(), local.maxY()}), color, uv(tl)},
        {nodeToWorld.apply({local.maxX(), local.maxY()}), color, uv(tr)},
        {nodeToWorld.apply({(local.minX() + local.maxX()) / 2, (local.minY() + local.maxY()) / 2}),
         color, uv((bl + tr) * 0.5f)},
    };
    // SDL turns a two-triangle rectangle into a plain copy, which is fast
    // but loses texture coordinates that are turned or mirrored; those
    // quads go as a fan of four triangles around the centre instead.
    const bool plainCopy = !rotated && !flipX && !flipY;
    static constexpr int kRectangle[6] = {0, 1, 2, 2, 1, 3};
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    if (plainCopy) {
        drawTriangles(texture, std::span(quad, 4), kRectangle, blend);
    } else {
        drawTriangles(texture, quad, kFan, blend);
    }
}

void Renderer::drawRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color) {
    drawQuad(nullptr, {}, false, local, nodeToWorld, color);
}

SurfacePtr Renderer::readPixels() const {
    if (fingerprinting_) return {};
    const Size size = view().pixels;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, int(size.width), int(size.height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return {};
    if (SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        log("renderer: cannot read pixels: %s", SDL_GetError());
        return {};
    }
    return surface;
}

bool Renderer::savePng(const std::string& path) const {
    SurfacePtr surface = readPixels();
    if (!surface) return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("renderer: cannot write '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace rt
