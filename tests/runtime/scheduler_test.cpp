#include "runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Node.h"

namespace rt {
namespace {

constexpr float kFrame = 1.0f / 60;

// Runs `frames` frames and returns the frame numbers (1-based) at which
// `fired` grew.
std::vector<int> framesOfFiring(Scheduler& s, int frames, const int& fired) {
    std::vector<int> at;
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = fired;
        s.update(kFrame);
        for (int i = before; i < fired; ++i) at.push_back(frame);
    }
    return at;
}

TEST(Scheduler, IntervalRepeatAndDelayOnTheVirtualClock) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expectedFrames;
    };
    const Case cases[] = {
        {"one-shot after a delay", 0, 0, 0.5f, {30}},
        {"interval, three times in all", 0.25f, 2, 0, {15, 30, 45}},
        {"delay first, then the interval", 0.5f, 1, 1.0f, {60, 90}},
        {"every frame, twice", 0, 1, 0, {1, 2}},
        {"forever at one second", 1.0f, Scheduler::kRepeatForever, 0, {60, 120, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        int fired = 0;
        int target = 0;
        s.schedule([&](float) { ++fired; }, &target, "t", c.interval, c.repeat, c.delay, false);
        EXPECT_EQ(framesOfFiring(s, 200, fired), c.expectedFrames);
    }
}

TEST(Scheduler, SchedulingAKeyTwiceDoesNotDoubleIt) {
    Scheduler s;
    int fired = 0;
    int target = 0;
    auto tick = [&](float) { ++fired; };
    s.schedule(tick, &target, "sound", 0, 0, 0.5f, false);
    for (int i = 0; i < 10; ++i) s.update(kFrame);
    // Asked again while pending: still one timer, still due at its first time.
    s.schedule(tick, &target, "sound", 0, 0, 0.5f, false);
    EXPECT_EQ(framesOfFiring(s, 60, fired), (std::vector<int>{20}));

    // The same key on another target is another timer.
    int other = 0;
    fired = 0;
    s.schedule(tick, &target, "k", 0.1f, false);
    s.schedule(tick, &other, "k", 0.1f, false);
    for (int i = 0; i < 6; ++i) s.update(kFrame);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(s.isScheduled("k", &other));
    s.unscheduleAllForTarget(&target);
    EXPECT_FALSE(s.isScheduled("k", &target));
    EXPECT_TRUE(s.isScheduled("k", &other));
}

TEST(Scheduler, PausedTargetNeitherFiresNorCountsTime) {
    Scheduler s;
    int fired = 0;
    int target = 0;
    s.schedule([&](float) { ++fired; }, &target, "t", 0, 0, 0.5f, true);
    for (int i = 0; i < 100; ++i) s.update(kFrame);
    EXPECT_EQ(fired, 0);
    s.resumeTarget(&target);
    for (int i = 0; i < 20; ++i) s.update(kFrame);
    s.pauseTarget(&target);
    for (int i = 0; i < 100; ++i) s.update(kFrame);
    s.resumeTarget(&target);
    EXPECT_EQ(framesOfFiring(s, 20, fired), (std::vector<int>{10}));
}

TEST(Scheduler, CallbacksMayUnscheduleAndScheduleDuringAFrame) {
    Scheduler s;
    int a = 0, b = 0, late = 0;
    int target = 0;
    // "a" cancels "b" before b's turn in the same frame; and schedules "late",
    // which must not run within the frame that created it.
    s.schedule(
        [&](float) {
            ++a;
            s.unschedule("b", &target);
            s.unschedule("a", &target);
            s.schedule([&](float) { ++late; }, &target, "late", 0, false);
        },
        &target, "a", 0, false);
    s.schedule([&](float) { ++b; }, &target, "b", 0, false);
    s.update(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(late, 0);
    s.update(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(late, 1);
}

TEST(Scheduler, LongStallCatchesUpOnlyABoundedNumberOfFirings) {
    Scheduler s;
    int fired = 0;
    int target = 0;
    s.schedule([&](float) { ++fired; }, &target, "t", 0.5f, false);
    s.update(2.0f);  // four intervals at once
    EXPECT_EQ(fired, 4);
    s.update(1000.0f);
    EXPECT_LE(fired, 4 + 8);
    EXPECT_GT(fired, 4);
}

class CountingNode : public Node {
public:
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

TEST(NodeTimers, RunOnlyWhileTheNodeIsOnStage) {
    RefPtr<Node> stage = Node::create();
    RefPtr<CountingNode> node = new CountingNode;
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick", 0);
    node->scheduleUpdate();
    node->scheduleUpdate();  // not doubled
    scheduler().update(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->updates, 0);

    stage->onEnter();
    stage->addChild(node.get());
    scheduler().update(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->updates, 1);
    EXPECT_FLOAT_EQ(node->lastDt, kFrame);

    node->pause();
    scheduler().update(kFrame);
    EXPECT_EQ(fired, 1);
    node->resume();

    node->removeFromParent(false);  // leaves the stage, keeps its timers
    scheduler().update(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    stage->addChild(node.get());
    scheduler().update(kFrame);
    EXPECT_EQ(fired, 2);

    node->removeFromParent();  // with clean-up: timers gone
    EXPECT_FALSE(node->isScheduled("tick"));
    stage->onExit();
}

TEST(NodeTimers, DestroyedNodeLeavesNoTimerBehind) {
    int fired = 0;
    {
        RefPtr<Node> node = Node::create();
        node->onEnter();
        node->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    }
    for (int i = 0; i < 20; ++i) scheduler().update(kFrame);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace rt
