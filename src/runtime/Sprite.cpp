#include "runtime/Sprite.h"

#include "runtime/Log.h"
#include "runtime/Renderer.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/TextureCache.h"

namespace rt {

Color4B drawColorOf(const Node& node) {
    const Color3B c = node.displayedColor();
    return {c.r, c.g, c.b, node.displayedOpacity()};
}

Sprite* Sprite::create() {
    return new Sprite;
}

Sprite* Sprite::create(std::string_view name) {
    Texture* texture = textureCache().addImage(name);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = spriteFrameCache().getSpriteFrameByName(name);
    if (!frame) {
        log("sprite: no sprite frame called '%.*s'", int(name.size()), name.data());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    RefPtr<SpriteFrame> hold(frame);
    frame_ = hold;
    setContentSize(frame ? frame->originalSize() : Size{});
}

bool Sprite::setSpriteFrame(std::string_view name) {
    SpriteFrame* frame = spriteFrameCache().getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(std::string_view name) {
    Texture* texture = textureCache().addImage(name);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

void Sprite::setDisplayFrame(Ref* frame) {
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(spriteFrame);
}

Rect Sprite::pictureRect() const {
    if (!frame_) return {};
    const Size original = frame_->originalSize();
    const Size trimmed = frame_->rect().size;
    // The picture fills the content box when the node was resized.
    const Size content = contentSize();
    const float sx = original.width > 0 ? content.width / original.width : 1;
    const float sy = original.height > 0 ? content.height / original.height : 1;
    Vec2 offset = frame_->offset();
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    const float x = (original.width - trimmed.width) / 2 + offset.x;
    const float y = (original.height - trimmed.height) / 2 + offset.y;
    return {x * sx, y * sy, trimmed.width * sx, trimmed.height * sy};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->texture()) return;
    renderer.drawQuad(frame_->texture(), frame_->rect(), frame_->isRotated(), pictureRect(),
                      nodeToWorld, drawColorOf(*this), blend_, flipX_, flipY_);
}

}  // namespace rt
