#include "runtime/ActionEase.h"

#include <cmath>
#include <numbers>

namespace rt {

namespace ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
}  // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    return rate == 0 ? 1 : std::pow(t, 1 / rate);
}

float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t) {
    const float s = kBackInOutOvershoot;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t) {
    constexpr float n = 7.5625f;
    if (t < 1 / 2.75f) return n * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return n * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float cubicIn(float t) {
    return t * t * t;
}

float cubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}

float cubicInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

float bezier(float t, float p0, float p1, float p2, float p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

}  // namespace ease

ActionEase* ActionEase::create(ActionInterval* inner, EaseKind kind, float rate) {
    return inner ? new ActionEase(inner, kind, rate, {0, 0, 1, 1}) : nullptr;
}

ActionEase* ActionEase::createBezier(ActionInterval* inner, float p0, float p1, float p2,
                                     float p3) {
    return inner ? new ActionEase(inner, EaseKind::Bezier, 1, {p0, p1, p2, p3}) : nullptr;
}

ActionEase::ActionEase(ActionInterval* inner, EaseKind kind, float rate, const float (&bezier)[4])
    : ActionInterval(inner->duration()),
      inner_(inner),
      kind_(kind),
      rate_(rate),
      bezier_{bezier[0], bezier[1], bezier[2], bezier[3]} {}

ActionEase* ActionEase::clone() const {
    auto* copy = new ActionEase(inner_->clone(), kind_, rate_, bezier_);
    copy->copySettingsFrom(*this);
    return copy;
}

ActionEase* ActionEase::reverse() const {
    auto* innerReverse = dynamic_cast<ActionInterval*>(inner_->reverse());
    if (!innerReverse) return nullptr;
    // The reverse of an ease-in is an ease-out of the reversed action.
    EaseKind kind = kind_;
    switch (kind_) {
        case EaseKind::RateIn:
            kind = EaseKind::RateOut;
            break;
        case EaseKind::RateOut:
            kind = EaseKind::RateIn;
            break;
        case EaseKind::BackIn:
            kind = EaseKind::BackOut;
            break;
        case EaseKind::BackOut:
            kind = EaseKind::BackIn;
            break;
        case EaseKind::BounceIn:
            kind = EaseKind::BounceOut;
            break;
        case EaseKind::BounceOut:
            kind = EaseKind::BounceIn;
            break;
        case EaseKind::SineIn:
            kind = EaseKind::SineOut;
            break;
        case EaseKind::SineOut:
            kind = EaseKind::SineIn;
            break;
        case EaseKind::CubicIn:
            kind = EaseKind::CubicOut;
            break;
        case EaseKind::CubicOut:
            kind = EaseKind::CubicIn;
            break;
        default:
            break;
    }
    const float reversedBezier[4] = {1 - bezier_[3], 1 - bezier_[2], 1 - bezier_[1],
                                     1 - bezier_[0]};
    return new ActionEase(innerReverse, kind, rate_,
                          kind_ == EaseKind::Bezier ? reversedBezier : bezier_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

float ActionEase::ease(float t) const {
    // Exact ends, so that an eased move lands on its target to the bit.
    if (kind_ != EaseKind::Bezier && t <= 0) return 0;
    if (kind_ != EaseKind::Bezier && t >= 1) return 1;
    switch (kind_) {
        case EaseKind::RateIn:
            return ease::rateIn(t, rate_);
        case EaseKind::RateOut:
            return ease::rateOut(t, rate_);
        case EaseKind::RateInOut:
            return ease::rateInOut(t, rate_);
        case EaseKind::BackIn:
            return ease::backIn(t);
        case EaseKind::BackOut:
            return ease::backOut(t);
        case EaseKind::BackInOut:
            return ease::backInOut(t);
        case EaseKind::BounceIn:
            return ease::bounceIn(t);
        case EaseKind::BounceOut:
            return ease::bounceOut(t);
        case EaseKind::BounceInOut:
            return ease::bounceInOut(t);
        case EaseKind::SineIn:
            return ease::sineIn(t);
        case EaseKind::SineOut:
            return ease::sineOut(t);
        case EaseKind::SineInOut:
            return ease::sineInOut(t);
        case EaseKind::CubicIn:
            return ease::cubicIn(t);
        case EaseKind::CubicOut:
            return ease::cubicOut(t);
        case EaseKind::CubicInOut:
            return ease::cubicInOut(t);
        case EaseKind::Bezier:
            return ease::bezier(t, bezier_[0], bezier_[1], bezier_[2], bezier_[3]);
    }
    return t;
}

}  // namespace rt
