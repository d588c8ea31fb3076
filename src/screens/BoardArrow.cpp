#include "screens/BoardArrow.h"

#include <algorithm>
#include <cmath>

#include "runtime/Renderer.h"

BoardArrow* BoardArrow::create(rt::Vec2 from, rt::Vec2 to, rt::Color4B color, Shape shape) {
    auto* arrow = new BoardArrow;
    arrow->from_ = from;
    arrow->to_ = to;
    arrow->color_ = color;
    arrow->shape_ = shape;
    return arrow;
}

void BoardArrow::draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) {
    const float dx = to_.x - from_.x, dy = to_.y - from_.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1) return;
    // Along the arrow and across it, each one point long.
    const rt::Vec2 along{dx / length, dy / length};
    const rt::Vec2 across{-along.y, along.x};
    const float tail = std::min(shape_.tailInset, std::max(0.0f, length - shape_.headLength));
    const float tip = std::max(length - shape_.tipInset, tail + shape_.headLength);
    const float neck = tip - shape_.headLength;
    const auto at = [&](float distance, float side) {
        return nodeToWorld.apply({from_.x + along.x * distance + across.x * side,
                                  from_.y + along.y * distance + across.y * side});
    };
    rt::Color4B color = color_;
    color.a = static_cast<uint8_t>(color.a * displayedOpacity() / 255);
    const float shaft = shape_.shaftWidth * 0.5f, head = shape_.headWidth * 0.5f;
    const rt::Vertex vertices[] = {
        {at(tail, -shaft), color, {}}, {at(tail, shaft), color, {}}, {at(neck, shaft), color, {}},
        {at(neck, -shaft), color, {}}, {at(neck, -head), color, {}}, {at(neck, head), color, {}},
        {at(tip, 0), color, {}},
    };
    const int indices[] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    renderer.drawTriangles(nullptr, vertices, indices);
}
