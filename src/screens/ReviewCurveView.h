#pragma once

// The picture of a review's evaluation: red's advantage above the middle
// line in red, black's below in black, one step across for every position
// of the game (the curve grows to the right as the review goes on), a mark
// in the grade's colour at each mistake and blunder and a line at the
// selected position.

#include <vector>

#include "game/ReviewCurve.h"
#include "runtime/Node.h"

class ReviewCurveView : public rt::Node {
public:
    static ReviewCurveView* create(rt::Size size);

    // `positions`: how many the whole game has, so the x axis stays put.
    void setCurve(std::vector<CurvePoint> points, int positions);
    void setSelectedPly(int ply) { selected_ = ply; }

    // The ply of the position nearest a point in the view's own space, or
    // -1 when the point is outside it or nothing has been drawn yet.
    int plyAt(rt::Vec2 local) const;
    // Where a position's point sits, in the view's own space.
    rt::Vec2 pointOf(int ply, float advantage) const;

    void draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) override;

private:
    ReviewCurveView() = default;
    void drawArea(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) const;

    std::vector<CurvePoint> points_;
    int positions_ = 1;
    int selected_ = -1;
};
