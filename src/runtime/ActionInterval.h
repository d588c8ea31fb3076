#pragma once

#include <vector>

#include "runtime/Action.h"
#include "runtime/Geometry.h"
#include "runtime/Node.h"

namespace rt {

// An action that spreads its effect over its duration: each step adds the
// frame time and shows the state at elapsed / duration. A zero duration
// shows the end state on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool stepped_ = false;
};

// Runs its actions one after the other. Steps of zero duration (call-function,
// show, hide) run once, when the sequence reaches them.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs its action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Runs its action again and again until stopped; never done. Time left over
// when one round ends carries into the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* innerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return new DelayTime(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Moves by an offset. Several moves running on one node add up: each applies
// its own change on top of wherever the others have put the node.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta) { return new MoveBy(duration, delta); }
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 end) { return new MoveTo(duration, end); }
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
    Vec2 end_;
};

// Jumps `jumps` times (each a parabola of `height`) while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps) {
        return new JumpBy(duration, delta, height, jumps);
    }
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 end, float height, int jumps) {
        return new JumpTo(duration, end, height, jumps);
    }
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, Vec2 end, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(end) {}
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return new ScaleTo(duration, scaleX, scaleY);
    }
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factorX, float factorY) {
        return new ScaleBy(duration, factorX, factorY);
    }
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}
    float factorX_, factorY_;
};

// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) {
        return new RotateTo(duration, degrees);
    }
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) {
        return new RotateBy(duration, degrees);
    }
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

class SkewBy : public ActionInterval {
public:
    static SkewBy* create(float duration, float dx, float dy) {
        return new SkewBy(duration, dx, dy);
    }
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    SkewBy(float duration, float dx, float dy)
        : ActionInterval(duration), deltaX_(dx), deltaY_(dy) {}
    float deltaX_, deltaY_;
    float startX_ = 0, startY_ = 0;
};

class SkewTo : public SkewBy {
public:
    static SkewTo* create(float duration, float x, float y) { return new SkewTo(duration, x, y); }
    SkewTo* clone() const override;
    SkewTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    SkewTo(float duration, float x, float y) : SkewBy(duration, 0, 0), endX_(x), endY_(y) {}
    float endX_, endY_;
};

// Hides and shows the node `times` times; the node ends as visible as it
// started.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times) { return new Blink(duration, times); }
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float duration, int times) : ActionInterval(duration), times_(times) {}
    int times_;
    bool originallyVisible_ = true;
};

// Changes the opacity from its value at start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return new FadeTo(duration, opacity); }
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return new FadeIn(duration); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return new FadeOut(duration); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color) { return new TintTo(duration, color); }
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    Color3B end_;
    Color3B start_;
};

// Adds signed amounts to each colour channel, kept within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db) {
        return new TintBy(duration, dr, dg, db);
    }
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
        : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    int16_t dr_, dg_, db_;
    Color3B start_;
};

}  // namespace rt
