#include "ui/Events.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "runtime/Audio.h"
#include "ui/Macros.h"
#include "ui/NodeExt.h"
#include "ui/xmlLoader.h"

namespace {

using Kind = rt::AudioEvent::Kind;

class EventsTest : public UiFixtureTest {
protected:
    void SetUp() override {
        UiFixtureTest::SetUp();
        xmlLoader::macros::set("ev_x", "30");
        xmlLoader::macros::set("ev_sounds", "audio/sound/");
        rt::audio().useRecorder();
        root = IntrusivePtr<NodeExt_>(NodeExt_::create());
        root->load("ini/test/events.xml");
        root->onEnter();
        child = root->getChildByName("child");
        ASSERT_TRUE(child);
    }
    void TearDown() override {
        root->stopAllActions();
        child->stopAllActions();
        root->onExit();
        xmlLoader::macros::erase("ev_x");
        xmlLoader::macros::erase("ev_sounds");
        UiFixtureTest::TearDown();
    }
    static std::vector<rt::AudioEvent> effects() {
        std::vector<rt::AudioEvent> played;
        for (const auto& e : rt::audio().takeRecordedEvents())
            if (e.kind == Kind::EffectPlay || e.kind == Kind::EffectStop) played.push_back(e);
        return played;
    }

    IntrusivePtr<NodeExt_> root;
    rt::Node* child = nullptr;
};

TEST_F(EventsTest, ListsRunInOrderAndAddUpUnderOneName) {
    EXPECT_FALSE(root->runEvent("undeclared"));
    EXPECT_TRUE(root->runEvent("appearance"));
    EXPECT_EQ(child->position(), rt::Vec2(30, 5));  // the value went through the macros
    EXPECT_EQ(child->tag(), 42);                    // through "runevent"
    // The second "appearance" element adds to the same list, so it runs last:
    // by then tag 11 is gone and its target is not found.
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->numberOfRunningActions(), 2u);
    EXPECT_EQ(root->numberOfRunningActions(), 1u);
}

TEST_F(EventsTest, StopActionStopsEveryRunningCopy) {
    root->runEvent("appearance");
    advance(0.25f);
    EXPECT_GT(child->rotation(), 0);
    root->runEvent("stop");
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(root->numberOfRunningActions(), 1u);  // "grow" is another action
    const float rotation = child->rotation();
    advance(0.25f);
    EXPECT_EQ(child->rotation(), rotation);
    root->runEvent("stopall");
    EXPECT_EQ(root->numberOfRunningActions(), 0u);
}

TEST_F(EventsTest, GenericActionEventFollowsItsState) {
    root->runEvent("generic");  // the second one names no state: it does nothing
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    root->runEvent("genericstop");
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

TEST_F(EventsTest, NamedActionsAreTemplatesNeverRunThemselves) {
    const auto spin = root->getAction("spin");
    ASSERT_TRUE(spin);
    root->runEvent("appearance");
    advance(0.1f);
    EXPECT_EQ(spin->target(), nullptr);
    EXPECT_FALSE(root->getAction("broken"));
    EXPECT_FALSE(root->getAction("missing"));
}

TEST_F(EventsTest, DelayedSoundPlaysOnceWhileItsTimerIsPending) {
    effects();
    root->runEvent("sound");
    advance(0.25f);
    root->runEvent("sound");
    EXPECT_TRUE(effects().empty());
    advance(0.3f);
    auto played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, rt::files().fullPathFor("audio/sound/click.wav"));
    advance(1);
    EXPECT_TRUE(effects().empty());
    root->runEvent("sound");  // the timer has fired: a new run plays again
    advance(0.6f);
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(EventsTest, LoopedSoundStopsAfterItsDuration) {
    effects();
    root->runEvent("soundnow");
    auto played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pan, 0.5f);
    advance(0.9f);
    EXPECT_TRUE(effects().empty());
    advance(0.2f);
    played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].kind, Kind::EffectStop);
}

TEST_F(EventsTest, PrebuiltNodeIsAttachedOnce) {
    root->setPosition(100, 200);
    root->runEvent("create");
    root->runEvent("create");
    ASSERT_EQ(child->childrenCount(), 1u);
    rt::Node* made = child->getChildByName("made");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->position(), rt::Vec2(105, 190));
    EXPECT_EQ(made->localZOrder(), 100 - 190);
}

TEST_F(EventsTest, NodeFromAFileIsBuiltAtEachRun) {
    root->runEvent("createfile");
    root->runEvent("createfile");
    int panels = 0;
    for (rt::Node* node : root->children())
        if (node->childrenCount() == 2) ++panels;
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(root->children().back()->position(), rt::Vec2(10, 20));  // left where it was
}

TEST_F(EventsTest, ParametersFromTheLayout) {
    const ParamCollection& params = root->getParamCollection();
    EXPECT_EQ(params.get("pathto_title"), "child");
    EXPECT_EQ(params.get("value_count"), "12");
    EXPECT_EQ(params.get("value_macro"), "30");
}

TEST(EventBase, TargetsAndParameters) {
    IntrusivePtr<EventBase> event = EventBase::create("setproperty");
    ASSERT_TRUE(event);
    event->setParam("targettags", "1,2,3");
    EXPECT_EQ(event->getTagsToTarget(), (std::list<int>{1, 2, 3}));
    EXPECT_EQ(event->getParam("targettags"), "1,2,3");
    event->setParam("target", "a/b");
    EXPECT_EQ(event->getPathToTarget(), "a/b");
    event->setParam("property", "pos");
    EXPECT_EQ(event->getParam("property"), "pos");
    EXPECT_FALSE(EventBase::create("node"));  // a node type, not an event
    EXPECT_FALSE(EventBase::create("nothing"));

    IntrusivePtr<NodeExt_> context(NodeExt_::create());
    EXPECT_EQ(event->getTarget(context.get()), nullptr);  // tags win and find nothing
    EXPECT_EQ(event->getTarget(nullptr), nullptr);
}

}  // namespace
