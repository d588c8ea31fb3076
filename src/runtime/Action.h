#pragma once

#include "runtime/Ref.h"

namespace rt {

class Node;

// Something that changes a node over time. An action is a template until it
// is run: the action manager starts it on a target, steps it every frame and
// stops it when it is done. clone() gives an independent copy (same settings
// and tag, no running state), so one described action can run on many nodes.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new, unowned copy.
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action is done or removed; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) = 0;
    // Shows the state at progress `t`, 0 at the start and 1 at the end.
    virtual void update(float) {}
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Copies the settings a clone shares with its original.
    void copySettingsFrom(const Action& other) { tag_ = other.tag_; }

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant ones); only
// these can be put in a sequence, a spawn or a repeat.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one, or null when there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

private:
    float duration_;
};

}  // namespace rt
