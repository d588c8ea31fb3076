#include "screens/ReviewCurveView.h"

#include <algorithm>
#include <cmath>

#include "runtime/Renderer.h"
#include "screens/GradeStyle.h"

namespace {

const rt::Color4B kPaper{243, 227, 195, 255};
const rt::Color4B kInk{59, 36, 20, 255};
const rt::Color4B kRedSide{179, 38, 30, 220};
const rt::Color4B kBlackSide{43, 43, 43, 220};
// The curve keeps this share of its half height, so a decided game's
// plateau does not touch the frame.
constexpr float kReach = 0.9f;
constexpr float kMarkSize = 12;
constexpr float kTapMargin = 16;

void fillQuad(rt::Renderer& renderer, const rt::AffineTransform& toWorld, rt::Vec2 a, rt::Vec2 b,
              rt::Vec2 c, rt::Vec2 d, rt::Color4B color) {
    const rt::Vertex vertices[] = {{toWorld.apply(a), color, {}},
                                   {toWorld.apply(b), color, {}},
                                   {toWorld.apply(c), color, {}},
                                   {toWorld.apply(d), color, {}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, indices);
}

}  // namespace

ReviewCurveView* ReviewCurveView::create(rt::Size size) {
    auto* view = new ReviewCurveView;
    view->setContentSize(size);
    return view;
}

void ReviewCurveView::setCurve(std::vector<CurvePoint> points, int positions) {
    points_ = std::move(points);
    positions_ = std::max(1, positions);
}

rt::Vec2 ReviewCurveView::pointOf(int ply, float advantage) const {
    const rt::Size size = contentSize();
    const float step = positions_ > 1 ? size.width / static_cast<float>(positions_ - 1) : 0;
    return {step * static_cast<float>(ply), size.height * 0.5f * (1 + kReach * advantage)};
}

int ReviewCurveView::plyAt(rt::Vec2 local) const {
    const rt::Size size = contentSize();
    if (points_.empty() || local.x < -kTapMargin || local.x > size.width + kTapMargin ||
        local.y < -kTapMargin || local.y > size.height + kTapMargin)
        return -1;
    const float step = positions_ > 1 ? size.width / static_cast<float>(positions_ - 1) : 1;
    const int ply = static_cast<int>(std::lround(local.x / step));
    return std::clamp(ply, 0, static_cast<int>(points_.size()) - 1);
}

void ReviewCurveView::draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) {
    const rt::Size size = contentSize();
    renderer.drawRect({0, 0, size.width, size.height}, nodeToWorld, kPaper);
    drawArea(renderer, nodeToWorld);
    renderer.drawRect({0, size.height * 0.5f - 1, size.width, 2}, nodeToWorld, kInk);
    if (selected_ >= 0 && selected_ < static_cast<int>(points_.size())) {
        const float x = pointOf(selected_, 0).x;
        renderer.drawRect({x - 1.5f, 0, 3, size.height}, nodeToWorld, kInk);
    }
    for (const CurvePoint& point : points_) {
        if (!point.mark) continue;
        const rt::Vec2 at = pointOf(point.ply, point.advantage);
        const float half = kMarkSize * 0.5f;
        renderer.drawRect({at.x - half - 2, at.y - half - 2, kMarkSize + 4, kMarkSize + 4},
                          nodeToWorld, kPaper);
        renderer.drawRect({at.x - half, at.y - half, kMarkSize, kMarkSize}, nodeToWorld,
                          gradeColor(*point.mark));
    }
}

// Between two neighbouring points the area to the middle line, split where
// the curve crosses it so each part takes its side's colour.
void ReviewCurveView::drawArea(rt::Renderer& renderer, const rt::AffineTransform& toWorld) const {
    const float middle = contentSize().height * 0.5f;
    for (size_t k = 1; k < points_.size(); ++k) {
        const rt::Vec2 a = pointOf(points_[k - 1].ply, points_[k - 1].advantage);
        const rt::Vec2 b = pointOf(points_[k].ply, points_[k].advantage);
        const float da = a.y - middle, db = b.y - middle;
        if (da * db >= 0) {
            const rt::Color4B color = (da + db) >= 0 ? kRedSide : kBlackSide;
            fillQuad(renderer, toWorld, {a.x, middle}, a, b, {b.x, middle}, color);
            continue;
        }
        const float cross = a.x + (b.x - a.x) * da / (da - db);
        fillQuad(renderer, toWorld, {a.x, middle}, a, {cross, middle}, {cross, middle},
                 da > 0 ? kRedSide : kBlackSide);
        fillQuad(renderer, toWorld, {cross, middle}, {cross, middle}, b, {b.x, middle},
                 db > 0 ? kRedSide : kBlackSide);
    }
}
