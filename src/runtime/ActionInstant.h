#pragma once

#include <functional>

#include "runtime/Action.h"
#include "runtime/Geometry.h"

namespace rt {

// An action of no duration: its effect happens on its first step (or when a
// sequence reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function) {
        return new CallFunc(std::move(function));
    }
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

// Removes the target from its parent; with clean-up its actions and timers
// stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return new RemoveSelf(cleanup); }
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

class Show : public ActionInstant {
public:
    static Show* create() { return new Show; }
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return new Hide; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return new ToggleVisibility; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position) { return new Place(position); }
    Place* clone() const override;
    void update(float t) override;

private:
    explicit Place(Vec2 position) : position_(position) {}
    Vec2 position_;
};

}  // namespace rt
