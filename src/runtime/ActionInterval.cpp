#include "runtime/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Frame times summed in float fall a few ulps short of the duration; an
// action this close to its end counts as finished on that frame.
constexpr double kEndMargin = 1e-5;

uint8_t lerp(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (const auto& a : actions) out.push_back(a->clone());
    return out;
}

}  // namespace

// ---- ActionInterval -------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += dt;
    const double d = duration();
    update(elapsed_ + kEndMargin >= d ? 1.0f : static_cast<float>(elapsed_ / d));
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ + kEndMargin >= duration();
}

// ---- Sequence ---------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return new Sequence(actions);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        startTimes_.push_back(total);
        total += a->duration();
    }
    setDuration(total);
}

Sequence* Sequence::clone() const {
    auto* copy = new Sequence(clones(actions_));
    copy->copySettingsFrom(*this);
    return copy;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            for (FiniteTimeAction* done : reversed) RefPtr<FiniteTimeAction> drop(done);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return new Sequence(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * duration();
    while (current_ < actions_.size()) {
        // A step (a call-function) may stop this sequence; then it goes no further.
        Node* target = target_;
        if (!target) return;
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        const float start = startTimes_[current_];
        const float end = start + action->duration();
        if (t >= 1 || now >= end) {
            action->update(1);
            if (!target_) return;
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        action->update((now - start) / action->duration());
        return;
    }
}

// ---- Spawn ------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return new Spawn(actions);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.emplace_back(a);
        longest = std::max(longest, a->duration());
    }
    setDuration(longest);
}

Spawn* Spawn::clone() const {
    auto* copy = new Spawn(clones(actions_));
    copy->copySettingsFrom(*this);
    return copy;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) {
            for (FiniteTimeAction* done : reversed) RefPtr<FiniteTimeAction> drop(done);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return new Spawn(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const bool ends = t >= 1 || now >= a->duration();
        a->update(ends ? 1.0f : now / a->duration());
        if (ends && target_) {
            finished_[i] = true;
            a->stop();
        }
    }
}

// ---- Repeat -----------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? new Repeat(action, times) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->duration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {}

Repeat* Repeat::clone() const {
    auto* copy = new Repeat(inner_->clone(), times_);
    copy->copySettingsFrom(*this);
    return copy;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? new Repeat(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double rounds = t >= 1 ? times_ : static_cast<double>(t) * times_;
    while (completed_ < times_ && completed_ + 1 <= rounds) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(rounds - completed_));
}

// ---- RepeatForever ----------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? new RepeatForever(action) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

RepeatForever* RepeatForever::clone() const {
    auto* copy = new RepeatForever(inner_->clone());
    copy->copySettingsFrom(*this);
    return copy;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    const double overflow = inner_->elapsed() - inner_->duration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Rounds of zero length would spin forever within one frame: they run
    // once a frame instead.
    if (inner_->duration() > 0 && overflow > 0) {
        const double leftover = std::fmod(overflow, static_cast<double>(inner_->duration()));
        if (leftover > 0) inner_->step(static_cast<float>(leftover));
    }
}

// ---- DelayTime --------------------------------------------------------------------

DelayTime* DelayTime::clone() const {
    auto* copy = new DelayTime(duration());
    copy->copySettingsFrom(*this);
    return copy;
}

// ---- MoveBy / MoveTo --------------------------------------------------------------

MoveBy* MoveBy::clone() const {
    auto* copy = new MoveBy(duration(), delta_);
    copy->copySettingsFrom(*this);
    return copy;
}

MoveBy* MoveBy::reverse() const {
    return new MoveBy(duration(), delta_ * -1);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last step moves the start too.
    start_ = start_ + (target_->position() - previous_);
    const Vec2 now = start_ + delta_ * t;
    target_->setPosition(now);
    previous_ = now;
}

MoveTo* MoveTo::clone() const {
    auto* copy = new MoveTo(duration(), end_);
    copy->copySettingsFrom(*this);
    return copy;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->position();
}

// ---- JumpBy / JumpTo --------------------------------------------------------------

JumpBy* JumpBy::clone() const {
    auto* copy = new JumpBy(duration(), delta_, height_, jumps_);
    copy->copySettingsFrom(*this);
    return copy;
}

JumpBy* JumpBy::reverse() const {
    return new JumpBy(duration(), delta_ * -1, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
}

void JumpBy::update(float t) {
    if (!target_) return;
    const float phase = jumps_ > 0 ? std::fmod(t * static_cast<float>(jumps_), 1.0f) : 0;
    const float lift = t >= 1 ? 0 : height_ * 4 * phase * (1 - phase);
    start_ = start_ + (target_->position() - previous_);
    const Vec2 now = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(now);
    previous_ = now;
}

JumpTo* JumpTo::clone() const {
    auto* copy = new JumpTo(duration(), end_, height_, jumps_);
    copy->copySettingsFrom(*this);
    return copy;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->position();
}

// ---- ScaleTo / ScaleBy ------------------------------------------------------------

ScaleTo* ScaleTo::clone() const {
    auto* copy = new ScaleTo(duration(), endX_, endY_);
    copy->copySettingsFrom(*this);
    return copy;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (target_)
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::clone() const {
    auto* copy = new ScaleBy(duration(), factorX_, factorY_);
    copy->copySettingsFrom(*this);
    return copy;
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return new ScaleBy(duration(), 1 / factorX_, 1 / factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// ---- RotateTo / RotateBy ----------------------------------------------------------

RotateTo* RotateTo::clone() const {
    auto* copy = new RotateTo(duration(), end_);
    copy->copySettingsFrom(*this);
    return copy;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->rotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    auto* copy = new RotateBy(duration(), delta_);
    copy->copySettingsFrom(*this);
    return copy;
}

RotateBy* RotateBy::reverse() const {
    return new RotateBy(duration(), -delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- SkewBy / SkewTo --------------------------------------------------------------

SkewBy* SkewBy::clone() const {
    auto* copy = new SkewBy(duration(), deltaX_, deltaY_);
    copy->copySettingsFrom(*this);
    return copy;
}

SkewBy* SkewBy::reverse() const {
    return new SkewBy(duration(), -deltaX_, -deltaY_);
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->skewX();
    startY_ = target->skewY();
}

void SkewBy::update(float t) {
    if (!target_) return;
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

SkewTo* SkewTo::clone() const {
    auto* copy = new SkewTo(duration(), endX_, endY_);
    copy->copySettingsFrom(*this);
    return copy;
}

void SkewTo::startWithTarget(Node* target) {
    SkewBy::startWithTarget(target);
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

// ---- Blink ------------------------------------------------------------------------

Blink* Blink::clone() const {
    auto* copy = new Blink(duration(), times_);
    copy->copySettingsFrom(*this);
    return copy;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(originallyVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_ || times_ <= 0) return;
    if (t >= 1) {
        target_->setVisible(originallyVisible_);
        return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// ---- FadeTo / FadeIn / FadeOut ----------------------------------------------------

FadeTo* FadeTo::clone() const {
    auto* copy = new FadeTo(duration(), end_);
    copy->copySettingsFrom(*this);
    return copy;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerp(start_, end_, t));
}

FadeIn* FadeIn::clone() const {
    auto* copy = new FadeIn(duration());
    copy->copySettingsFrom(*this);
    return copy;
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration());
}

FadeOut* FadeOut::clone() const {
    auto* copy = new FadeOut(duration());
    copy->copySettingsFrom(*this);
    return copy;
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration());
}

// ---- TintTo / TintBy --------------------------------------------------------------

TintTo* TintTo::clone() const {
    auto* copy = new TintTo(duration(), end_);
    copy->copySettingsFrom(*this);
    return copy;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        {lerp(start_.r, end_.r, t), lerp(start_.g, end_.g, t), lerp(start_.b, end_.b, t)});
}

TintBy* TintBy::clone() const {
    auto* copy = new TintBy(duration(), dr_, dg_, db_);
    copy->copySettingsFrom(*this);
    return copy;
}

TintBy* TintBy::reverse() const {
    return new TintBy(duration(), static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                      static_cast<int16_t>(-db_));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->color();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](uint8_t from, int16_t by) {
        const long value = std::lround(from + by * t);
        return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
    };
    target_->setColor({channel(start_.r, dr_), channel(start_.g, dg_), channel(start_.b, db_)});
}

}  // namespace rt
