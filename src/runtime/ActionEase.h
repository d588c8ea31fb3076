#pragma once

#include "runtime/ActionInterval.h"

namespace rt {

// Easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to 1
// (back and elastic curves overshoot in between).
namespace ease {
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
// The one-dimensional cubic Bezier curve through control values p0..p3.
float bezier(float t, float p0, float p1, float p2, float p3);
}  // namespace ease

enum class EaseKind {
    RateIn,
    RateOut,
    RateInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    SineIn,
    SineOut,
    SineInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    Bezier,
};

// Runs an interval action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
public:
    // `rate` is used by the rate curves.
    static ActionEase* create(ActionInterval* inner, EaseKind kind, float rate = 1);
    static ActionEase* createBezier(ActionInterval* inner, float p0, float p1, float p2, float p3);

    ActionEase* clone() const override;
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseKind kind() const { return kind_; }
    ActionInterval* innerAction() const { return inner_.get(); }
    // The eased progress of this action's curve at `t`.
    float ease(float t) const;

private:
    ActionEase(ActionInterval* inner, EaseKind kind, float rate, const float (&bezier)[4]);
    RefPtr<ActionInterval> inner_;
    EaseKind kind_;
    float rate_;
    float bezier_[4];
};

}  // namespace rt
