#pragma once

#include "runtime/Node.h"
#include "runtime/Sprite.h"

namespace rt {

// Shows part of a sprite as a percentage: a bar that grows from its
// midpoint along the axes of its change rate, or a radial sweep clockwise
// from twelve o'clock around its midpoint (counter-clockwise when
// reversed). Midpoint and rate are fractions of the sprite's size.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite = nullptr);

    void setSprite(Sprite* sprite);
    Sprite* sprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type type() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float percentage() const { return percent_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 barChangeRate() const { return rate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // The shown part as a polygon in 0..1 sprite fractions (a fan around
    // the first point for radial, four corners for bar).
    std::vector<Vec2> shownPolygon() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer();

private:
    std::vector<Vec2> barPolygon() const;
    std::vector<Vec2> radialPolygon() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    bool reverse_ = false;
};

}  // namespace rt
