#include "runtime/SpriteFrame.h"

namespace rt {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    const Size size = texture ? texture->size() : Size{};
    return create(texture, {{0, 0}, size});
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* frame = new SpriteFrame;
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ =
        originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return frame;
}

}  // namespace rt
