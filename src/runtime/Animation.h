#pragma once

#include <vector>

#include "runtime/ActionInterval.h"
#include "runtime/Ref.h"

namespace rt {

// A frame animation: pictures shown one after the other, each for its number
// of delay units. Frames are sprite frames, held as plain references so that
// the scene graph needs no picture types; nodes show them through
// Node::setDisplayFrame.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<Ref> picture;
        float delayUnits = 1;
    };

    static Animation* create(float delayPerUnit, unsigned loops = 1) {
        return new Animation(delayPerUnit, loops);
    }

    void addFrame(Ref* picture, float delayUnits = 1);
    const std::vector<Frame>& frames() const { return frames_; }
    float delayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned loops() const { return loops_; }
    float totalDelayUnits() const { return totalUnits_; }
    // One loop's length times the number of loops.
    float duration() const { return totalUnits_ * delayPerUnit_ * static_cast<float>(loops_); }

private:
    Animation(float delayPerUnit, unsigned loops) : delayPerUnit_(delayPerUnit), loops_(loops) {}
    std::vector<Frame> frames_;
    float delayPerUnit_;
    unsigned loops_;
    float totalUnits_ = 0;
};

// Plays an animation on its target.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* animation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    // Frame start times of one loop as fractions of the loop.
    std::vector<float> splits_;
    int shown_ = -1;
    unsigned loopShown_ = 0;
};

}  // namespace rt
