#pragma once

#include "runtime/Geometry.h"
#include "runtime/Ref.h"
#include "runtime/Texture.h"

namespace rt {

// One picture inside a texture: the pixel rectangle it occupies (its size
// as shown, before any rotation in the sheet), whether the sheet stores it
// turned a quarter clockwise, and how the trimmed picture sits in its
// original (untrimmed) size.
class SpriteFrame : public Ref {
public:
    // The whole texture as one frame.
    static SpriteFrame* create(Texture* texture);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {});

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed picture minus centre of the original, y up.
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace rt
