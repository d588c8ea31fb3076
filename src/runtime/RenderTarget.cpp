#include "runtime/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/BoxBlur.h"
#include "runtime/Log.h"
#include "runtime/Sprite.h"

namespace rt {

RenderTarget::RenderTarget(int width, int height)
    : width_(width), height_(height), area_(0, 0, float(width), float(height)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(width), float(height)});
}

RenderTarget* RenderTarget::create(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("render target: no target of %dx%d pixels", pixelWidth, pixelHeight);
        return nullptr;
    }
    return new RenderTarget(pixelWidth, pixelHeight);
}

bool RenderTarget::ensureTexture(Renderer& renderer) {
    if (texture_ && texture_->deviceTexture(renderer.device())) return true;
    texture_ = Texture::renderTarget(renderer.device(), width_, height_);
    return bool(texture_);
}

bool RenderTarget::begin(Renderer& renderer, bool clear, Color4B clearColor) {
    drawing_ = ensureTexture(renderer);
    if (drawing_) renderer.beginTarget(*texture_, area_, clear, clearColor);
    return drawing_;
}

void RenderTarget::end(Renderer& renderer) {
    if (drawing_) renderer.endTarget();
    drawing_ = false;
}

bool RenderTarget::capture(Renderer& renderer, Node& tree, Color4B clearColor) {
    if (!begin(renderer, true, clearColor)) return false;
    const Node* parent = tree.parent();
    tree.visit(renderer, parent ? parent->nodeToWorldTransform() : AffineTransform::identity());
    end(renderer);
    return true;
}

SurfacePtr RenderTarget::readPixels(Renderer& renderer) {
    if (!begin(renderer, false)) return {};
    SurfacePtr pixels = renderer.readPixels();
    end(renderer);
    return pixels;
}

bool RenderTarget::blur(Renderer& renderer, int radius, int passes) {
    SurfacePtr pixels = readPixels(renderer);
    if (!pixels) return false;
    boxBlur(pixels.get(), radius, passes);
    SDL_Texture* device = texture_->deviceTexture(renderer.device());
    texture_->contentChanged();
    if (SDL_UpdateTexture(device, nullptr, pixels->pixels, pixels->pitch) != 0) {
        log("render target: cannot write back blurred pixels: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool RenderTarget::savePng(Renderer& renderer, const std::string& path) {
    SurfacePtr pixels = readPixels(renderer);
    if (!pixels) return false;
    if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
        log("render target: cannot write '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

void RenderTarget::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || drawing_) return;  // never draw a target into itself
    renderer.drawQuad(texture_.get(), {0, 0, float(width_), float(height_)}, false,
                      {{0, 0}, contentSize()}, nodeToWorld, drawColorOf(*this));
}

}  // namespace rt
