#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ActionEase.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/ActionManager.h"
#include "runtime/Animation.h"
#include "runtime/Node.h"

namespace rt {
namespace {

constexpr float kFrame = 1.0f / 60;

// A stage with nodes on it; every test leaves the action manager empty.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() { stage_->onEnter(); }
    ~ActionTest() override {
        actionManager().removeAllActions();
        stage_->onExit();
    }

    Node* addNode(Vec2 position = {}) {
        Node* node = Node::create();
        node->setPosition(position);
        stage_->addChild(node);
        return node;
    }
    // Runs frames until `frames` have passed.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) actionManager().update(kFrame);
    }

    RefPtr<Node> stage_ = Node::create();
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Easing, EndPointsAndAMidValueOfEveryCurve) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float at;
        float expected;
    };
    const Case cases[] = {
        {"rate in", [](float t) { return ease::rateIn(t, 2); }, 0.5f, 0.25f},
        {"rate out", [](float t) { return ease::rateOut(t, 2); }, 0.25f, 0.5f},
        {"rate in-out", [](float t) { return ease::rateInOut(t, 2); }, 0.25f, 0.125f},
        {"back in", ease::backIn, 0.5f, -0.0876975f},
        {"back out", ease::backOut, 0.5f, 1.0876975f},
        {"back in-out", ease::backInOut, 0.25f, -0.0996818f},
        {"bounce in", ease::bounceIn, 0.5f, 0.234375f},
        {"bounce out", ease::bounceOut, 0.5f, 0.765625f},
        {"bounce in-out", ease::bounceInOut, 0.25f, 0.1171875f},
        {"sine in", ease::sineIn, 0.5f, 0.2928932f},
        {"sine out", ease::sineOut, 0.5f, 0.7071068f},
        {"sine in-out", ease::sineInOut, 0.25f, 0.1464466f},
        {"cubic in", ease::cubicIn, 0.5f, 0.125f},
        {"cubic out", ease::cubicOut, 0.5f, 0.875f},
        {"cubic in-out", ease::cubicInOut, 0.25f, 0.0625f},
        {"bezier", [](float t) { return ease::bezier(t, 0, 1, 1, 1); }, 0.5f, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0), 0, 1e-6f);
        EXPECT_NEAR(c.curve(1), 1, 1e-6f);
        EXPECT_NEAR(c.curve(c.at), c.expected, 1e-5f);
    }
}

TEST_F(ActionTest, EasedMoveFollowsItsCurveAndLandsExactly) {
    Node* node = addNode();
    node->runAction(ActionEase::create(MoveTo::create(1, {90, 0}), EaseKind::RateIn, 2));
    frames(30);
    EXPECT_NEAR(node->positionX(), 90 * 0.25f, 1e-2f);
    frames(30);
    EXPECT_EQ(node->position(), Vec2(90, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsStepsInTurnAndCallsEachFunctionOnce) {
    Node* node = addNode();
    std::vector<std::string> log;
    int frame = 0;
    auto mark = [&](const char* what) {
        return CallFunc::create(
            [&log, &frame, what] { log.push_back(what + std::to_string(frame)); });
    };
    node->runAction(Sequence::create({mark("start@"), MoveBy::create(0.5f, {100, 0}),
                                      mark("moved@"), DelayTime::create(0.25f), mark("waited@"),
                                      MoveBy::create(0.25f, {0, 40}), mark("end@")}));
    while (frame < 120) {
        ++frame;
        actionManager().update(kFrame);
        if (frame == 30) expectNear(node->position(), {100, 0});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "moved@30", "waited@45", "end@60"}));
    expectNear(node->position(), {100, 40});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, OneHugeFrameStillRunsEveryStepOnceAndEndsInPlace) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(
        {MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++calls; }),
         Repeat::create(
             Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3),
         MoveBy::create(1, {0, 10})}));
    actionManager().update(30);
    EXPECT_EQ(calls, 4);
    expectNear(node->position(), {10, 10});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = addNode();
    auto* spawn = Spawn::create({MoveBy::create(1, {60, 0}), FadeOut::create(0.5f)});
    EXPECT_FLOAT_EQ(spawn->duration(), 1);
    node->runAction(spawn);
    frames(15);
    EXPECT_NEAR(node->opacity(), 128, 1);
    frames(15);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->positionX(), 30, 1e-2f);
    frames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    expectNear(node->position(), {60, 0});
}

TEST_F(ActionTest, RepeatCountsRoundsAndRepeatForeverCarriesLeftoverTime) {
    Node* node = addNode();
    int rounds = 0;
    auto round = [&] {
        return Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })});
    };
    node->runAction(Repeat::create(round(), 3));
    frames(60);
    EXPECT_EQ(rounds, 3);

    rounds = 0;
    node->runAction(RepeatForever::create(round()));
    frames(60);  // one second: ten rounds of 0.1 s, frame boundaries notwithstanding
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ClonesRunIndependentlyAndKeepTheTag) {
    RefPtr<FiniteTimeAction> original =
        Sequence::create({MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.5f, 100)});
    original->setTag(7);
    Node* a = addNode({0, 0});
    Node* b = addNode({100, 100});
    Action* ca = a->runAction(original->clone());
    frames(30);
    Action* cb = b->runAction(original->clone());
    EXPECT_EQ(ca->tag(), 7);
    EXPECT_EQ(cb->tag(), 7);
    EXPECT_EQ(original->target(), nullptr);  // the template itself never runs
    frames(60);
    expectNear(a->position(), {10, 0});
    expectNear(b->position(), {110, 100});
    EXPECT_EQ(a->opacity(), 100);
    EXPECT_EQ(b->opacity(), 100);
}

TEST_F(ActionTest, StopByTagStopsOneOrEveryCopy) {
    Node* node = addNode();
    auto forever = [] {
        auto* a = RepeatForever::create(RotateBy::create(1, 90));
        a->setTag(42);
        return a;
    };
    node->runAction(forever());
    node->runAction(forever());
    node->runAction(forever());
    node->runAction(MoveBy::create(1, {1, 1}));
    EXPECT_NE(node->getActionByTag(42), nullptr);
    node->stopActionByTag(42);
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    node->stopAllActionsByTag(42);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
}

TEST_F(ActionTest, StepsThatStopOrRemoveTheirOwnNodeEndTheSequenceSafely) {
    Node* stopper = addNode();
    int after = 0;
    stopper->runAction(Sequence::create({CallFunc::create([stopper] { stopper->stopAllActions(); }),
                                         CallFunc::create([&] { ++after; })}));
    RefPtr<Node> removed = addNode();
    removed->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(removed->numberOfRunningActions(), 0u);
    EXPECT_EQ(stopper->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffStageOrPaused) {
    RefPtr<Node> offStage = Node::create();
    offStage->runAction(MoveBy::create(0.5f, {50, 0}));
    Node* paused = addNode();
    paused->runAction(MoveBy::create(0.5f, {50, 0}));
    paused->pause();
    frames(60);
    EXPECT_EQ(offStage->positionX(), 0);
    EXPECT_EQ(paused->positionX(), 0);
    stage_->addChild(offStage.get());
    paused->resume();
    frames(30);
    EXPECT_NEAR(offStage->positionX(), 50, 1e-3f);
    EXPECT_NEAR(paused->positionX(), 50, 1e-3f);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndStates) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node&)> prepare;
        std::function<void(const Node&)> check;
    };
    const Case cases[] = {
        {"rotate-to turns the short way", [] { return RotateTo::create(0.5f, 350); },
         [](Node& n) { n.setRotation(10); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), -10, 1e-3f); }},
        {"rotate-by adds", [] { return RotateBy::create(0.5f, 720); }, [](Node&) {},
         [](const Node& n) { EXPECT_NEAR(n.rotation(), 720, 1e-3f); }},
        {"scale-by multiplies", [] { return ScaleBy::create(0.5f, 2, 3); },
         [](Node& n) { n.setScale(2); },
         [](const Node& n) {
             EXPECT_NEAR(n.scaleX(), 4, 1e-4f);
             EXPECT_NEAR(n.scaleY(), 6, 1e-4f);
         }},
        {"skew-to", [] { return SkewTo::create(0.5f, 20, -10); }, [](Node&) {},
         [](const Node& n) {
             EXPECT_NEAR(n.skewX(), 20, 1e-4f);
             EXPECT_NEAR(n.skewY(), -10, 1e-4f);
         }},
        {"jump-by lands on the ground",
         [] {
             return JumpBy::create(0.5f, {30, 0}, 50, 3);
         },
         [](Node&) {},
         [](const Node& n) {
             expectNear(n.position(), {30, 0});
         }},
        {"jump-to",
         [] {
             return JumpTo::create(0.5f, {5, 5}, 50, 1);
         },
         [](Node&) {},
         [](const Node& n) {
             expectNear(n.position(), {5, 5});
         }},
        {"blink restores visibility", [] { return Blink::create(0.5f, 3); }, [](Node&) {},
         [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"fade-in from transparent", [] { return FadeIn::create(0.5f); },
         [](Node& n) { n.setOpacity(0); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"tint-to",
         [] {
             return TintTo::create(0.5f, {10, 20, 30});
         },
         [](Node&) {},
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color3B{10, 20, 30}));
         }},
        {"tint-by clamps each channel", [] { return TintBy::create(0.5f, -300, 100, -20); },
         [](Node& n) {
             n.setColor({200, 200, 200});
         },
         [](const Node& n) {
             EXPECT_EQ(n.color(), (Color3B{0, 255, 180}));
         }},
        {"hide then toggle",
         [] {
             return Sequence::create({Hide::create(), ToggleVisibility::create()});
         },
         [](Node& n) { n.setVisible(false); }, [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"place",
         [] {
             return Place::create({7, 8});
         },
         [](Node&) {},
         [](const Node& n) {
             expectNear(n.position(), {7, 8});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        frames(31);
        c.check(*node);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, BlinkAlternatesVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));
    std::vector<bool> seen;
    // Samples at 1/6, 1/3, 2/3 and 5/6 of the run: each blink is hidden in
    // its first half and shown in its second.
    for (int count : {10, 10, 20, 10}) {
        frames(count);
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ActionTest, ConcurrentMovesAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    frames(30);
    expectNear(node->position(), {50, 25}, 1e-2f);
    frames(30);
    expectNear(node->position(), {100, 50});
}

class FrameRecordingNode : public Node {
public:
    void setDisplayFrame(Ref* frame) override { shown.push_back(frame); }
    std::vector<Ref*> shown;
};

class Picture : public Ref {};

TEST_F(ActionTest, AnimateShowsEachFrameForItsShareOfTime) {
    RefPtr<FrameRecordingNode> node = new FrameRecordingNode;
    stage_->addChild(node.get());
    RefPtr<Animation> animation = Animation::create(0.1f);
    RefPtr<Ref> a = new Picture, b = new Picture, c = new Picture;
    animation->addFrame(a.get());
    animation->addFrame(b.get(), 2);  // twice as long
    animation->addFrame(c.get());
    auto* animate = Animate::create(animation.get());
    EXPECT_FLOAT_EQ(animate->duration(), 0.4f);
    node->runAction(animate);
    frames(1);
    EXPECT_EQ(node->shown, (std::vector<Ref*>{a.get()}));
    frames(6);  // 7/60 s in: second frame
    EXPECT_EQ(node->shown.back(), b.get());
    frames(10);  // 17/60 s in: still the second frame until 0.3 s
    EXPECT_EQ(node->shown.size(), 2u);
    frames(12);
    EXPECT_EQ(node->shown, (std::vector<Ref*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ReversedActionsUndoTheOriginal) {
    Node* node = addNode({10, 10});
    RefPtr<FiniteTimeAction> there =
        Sequence::create({MoveBy::create(0.25f, {40, 0}), RotateBy::create(0.25f, 30)});
    RefPtr<FiniteTimeAction> back = there->reverse();
    ASSERT_TRUE(back);
    node->runAction(Sequence::create({there->clone(), back->clone()}));
    frames(61);
    expectNear(node->position(), {10, 10});
    EXPECT_NEAR(node->rotation(), 0, 1e-3f);
    RefPtr<FiniteTimeAction> noReverse = MoveTo::create(1, {});
    EXPECT_EQ(noReverse->reverse(), nullptr);
}

}  // namespace
}  // namespace rt
