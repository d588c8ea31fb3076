#pragma once

// An arrow over the board from one point to another: a translucent shaft
// ending in a head whose tip stops short of the target's centre, so the
// piece there stays readable (and, when asked, a tail clear of the
// source's piece). Drawn as flat triangles in its parent's
// space (the node sits at the parent's origin); the shaft and the head do
// not overlap, so the translucency is even along the arrow.

#include "runtime/Node.h"

class BoardArrow : public rt::Node {
public:
    // Widths in points of the parent: a full-size board's.
    struct Shape {
        float shaftWidth = 14;
        float headLength = 30;
        float headWidth = 40;
        // How far the tip stays from the target's centre, and the tail
        // from the source's.
        float tipInset = 12;
        float tailInset = 0;
    };

    static BoardArrow* create(rt::Vec2 from, rt::Vec2 to, rt::Color4B color, Shape shape);
    static BoardArrow* create(rt::Vec2 from, rt::Vec2 to, rt::Color4B color) {
        return create(from, to, color, Shape{});
    }

    rt::Vec2 from() const { return from_; }
    rt::Vec2 to() const { return to_; }
    rt::Color4B color() const { return color_; }

    void draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) override;

private:
    BoardArrow() = default;

    rt::Vec2 from_, to_;
    rt::Color4B color_;
    Shape shape_;
};

// The colours arrows have wherever they are drawn: the move played, the
// engine's choice (paler for its second and third lines) and a hint.
inline constexpr rt::Color4B kArrowPlayed{40, 90, 200, 175};
inline constexpr rt::Color4B kArrowBetter{46, 140, 60, 185};
inline constexpr rt::Color4B kArrowOtherLine{46, 140, 60, 95};
inline constexpr rt::Color4B kArrowHint{230, 160, 20, 190};
// A hint's arrow leaves its piece's face clear: a one-point step is all
// head, between the two pieces.
inline constexpr BoardArrow::Shape kHintArrowShape{
    .shaftWidth = 14, .headLength = 26, .headWidth = 40, .tipInset = 2, .tailInset = 24};
