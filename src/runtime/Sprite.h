#pragma once

#include <string_view>

#include "runtime/BlendFunc.h"
#include "runtime/Node.h"
#include "runtime/SpriteFrame.h"

namespace rt {

// A node showing one picture: a whole texture or a frame of a sprite sheet,
// tinted by its displayed colour and opacity. Its content size is the
// picture's original (untrimmed) size.
class Sprite : public Node {
public:
    // A sprite without a picture (it draws nothing until given one).
    static Sprite* create();
    // The picture file `name` (looked up along the resource paths); null
    // with a log line when there is no such picture.
    static Sprite* create(std::string_view name);
    // The frame `name` of a loaded sheet; null when no sheet has it.
    static Sprite* createWithSpriteFrameName(std::string_view name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    void setSpriteFrame(SpriteFrame* frame);
    // The frame of that name from the sprite-frame cache; false (nothing
    // changes) when there is none.
    bool setSpriteFrame(std::string_view name);
    bool setTexture(std::string_view name);
    void setTexture(Texture* texture);
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    void setDisplayFrame(Ref* frame) override;

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    // Sprites, and every class made from one, turn and sit around their centre.
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    // Where the picture lies in node space.
    Rect pictureRect() const;

private:
    RefPtr<SpriteFrame> frame_;
    BlendFunc blend_ = kBlendNormal;
    bool flipX_ = false;
    bool flipY_ = false;
};

// The colour a node draws with: its displayed colour and opacity.
Color4B drawColorOf(const Node& node);

}  // namespace rt
