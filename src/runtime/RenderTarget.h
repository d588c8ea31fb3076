#pragma once

#include <string>

#include "runtime/Node.h"
#include "runtime/Renderer.h"

namespace rt {

// A picture the renderer draws into: capture a node tree (or any drawing
// between begin and end), then show it as a node, read its pixels, save
// it as PNG or blur it. The target covers a design rectangle (by default
// from the origin, as large as its pixel size) and shows itself centred on
// its position at that size.
class RenderTarget : public Node {
public:
    // Null when the size is not positive.
    static RenderTarget* create(int pixelWidth, int pixelHeight);

    // The design rectangle whose drawing lands in the target.
    void setCaptureArea(const Rect& area) { area_ = area; }
    const Rect& captureArea() const { return area_; }

    // Drawing goes into the target until end(). False (drawing stays where
    // it was, end() still required) when the target cannot be made.
    bool begin(Renderer& renderer, bool clear = true, Color4B clearColor = {0, 0, 0, 0});
    void end(Renderer& renderer);
    // begin, the tree drawn with its world transforms, end.
    bool capture(Renderer& renderer, Node& tree, Color4B clearColor = {0, 0, 0, 0});

    // Box-blurs the target's pixels in place.
    bool blur(Renderer& renderer, int radius, int passes = 1);
    SurfacePtr readPixels(Renderer& renderer);
    bool savePng(Renderer& renderer, const std::string& path);

    Texture* texture() const { return texture_.get(); }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RenderTarget(int width, int height);

private:
    bool ensureTexture(Renderer& renderer);

    int width_;
    int height_;
    Rect area_;
    RefPtr<Texture> texture_;
    bool drawing_ = false;
};

}  // namespace rt
