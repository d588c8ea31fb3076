#include "runtime/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/Renderer.h"

namespace rt {

namespace {

Vec2 clamp01(Vec2 p) {
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// Clockwise angle from straight up of `p` seen from `centre`, in [0, 2pi).
float clockwiseAngle(Vec2 centre, Vec2 p) {
    float angle = std::atan2(p.x - centre.x, p.y - centre.y);
    if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
    return angle;
}

// Where the ray from `centre` at clockwise angle `angle` leaves the unit square.
Vec2 exitPoint(Vec2 centre, float angle) {
    const Vec2 d{std::sin(angle), std::cos(angle)};
    constexpr float kNever = std::numeric_limits<float>::max();
    const float tx = d.x > 1e-6f ? (1 - centre.x) / d.x : d.x < -1e-6f ? -centre.x / d.x : kNever;
    const float ty = d.y > 1e-6f ? (1 - centre.y) / d.y : d.y < -1e-6f ? -centre.y / d.y : kNever;
    return clamp01(centre + d * std::min(tx, ty));
}

}  // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer;
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size{});
}

void ProgressTimer::setPercentage(float percent) {
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}
void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = clamp01(midpoint);
}
void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = clamp01(rate);
}

std::vector<Vec2> ProgressTimer::shownPolygon() const {
    if (percent_ <= 0) return {};
    return type_ == Type::Bar ? barPolygon() : radialPolygon();
}

std::vector<Vec2> ProgressTimer::barPolygon() const {
    const float alpha = percent_ / 100;
    const float fx = 1 - rate_.x * (1 - alpha);
    const float fy = 1 - rate_.y * (1 - alpha);
    const float x0 = midpoint_.x * (1 - fx), y0 = midpoint_.y * (1 - fy);
    return {{x0, y0}, {x0 + fx, y0}, {x0 + fx, y0 + fy}, {x0, y0 + fy}};
}

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    // Built clockwise; a reversed timer is the mirror image of a clockwise
    // one around the mirrored midpoint.
    const Vec2 centre = reverse_ ? Vec2{1 - midpoint_.x, midpoint_.y} : midpoint_;
    const float sweep = 2 * std::numbers::pi_v<float> * percent_ / 100;
    std::vector<Vec2> fan{centre, {centre.x, 1}};
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        const float angle = clockwiseAngle(centre, corner);
        if (angle > 0 && angle < sweep) fan.push_back(corner);
    }
    fan.push_back(percent_ >= 100 ? Vec2{centre.x, 1} : exitPoint(centre, sweep));
    if (reverse_)
        for (Vec2& p : fan) p.x = 1 - p.x;
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->spriteFrame() || !sprite_->texture()) return;
    const std::vector<Vec2> polygon = shownPolygon();
    if (polygon.size() < 3) return;
    const SpriteFrame& frame = *sprite_->spriteFrame();
    Texture* texture = sprite_->texture();
    const Size content = contentSize();
    const Rect source = frame.rect();
    const float tw = float(texture->pixelWidth()), th = float(texture->pixelHeight());
    const Color3B tint = displayedColor();
    const Color3B own = sprite_->color();
    const Color4B color{uint8_t(tint.r * own.r / 255), uint8_t(tint.g * own.g / 255),
                        uint8_t(tint.b * own.b / 255), displayedOpacity()};
    // A fraction (u across, v up) of the picture to its texture coordinate.
    auto uvOf = [&](Vec2 f) {
        const Vec2 pixel = frame.isRotated() ? Vec2{source.minX() + f.y * source.size.height,
                                                    source.minY() + f.x * source.size.width}
                                             : Vec2{source.minX() + f.x * source.size.width,
                                                    source.minY() + (1 - f.y) * source.size.height};
        return Vec2{pixel.x / tw, pixel.y / th};
    };
    std::vector<Vertex> vertices;
    for (Vec2 f : polygon)
        vertices.push_back(
            {nodeToWorld.apply({f.x * content.width, f.y * content.height}), color, uvOf(f)});
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.push_back(0);
        indices.push_back(int(i));
        indices.push_back(int(i + 1));
    }
    // SDL draws a lone pair of triangles that forms a rectangle as a plain
    // copy, losing turned texture coordinates; a third, empty triangle
    // keeps it on the triangle path.
    if (indices.size() == 6) indices.insert(indices.end(), {0, 0, 0});
    renderer.drawTriangles(texture, vertices, indices, sprite_->blendFunc());
}

}  // namespace rt
