#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/EventDispatcher.h"
#include "runtime/Layer.h"
#include "runtime/Node.h"
#include "runtime/Scene.h"

namespace rt {
namespace {

// A running scene and a journal of what each listener heard.
class EventTest : public ::testing::Test {
protected:
    EventTest() { scene_->onEnter(); }
    ~EventTest() override {
        scene_->onExit();
        eventDispatcher().removeAllListeners();
    }

    // A node under `parent` (the scene by default) whose listener claims
    // touches when `claims` is set.
    Node* listening(const std::string& name, int z, bool claims, bool swallows,
                    Node* parent = nullptr) {
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : scene_.get())->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch& t) {
            journal_.push_back(name + " began " + std::to_string(int(t.location().x)));
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch&) { journal_.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch& t) {
            journal_.push_back(name + " ended " + std::to_string(int(t.location().x)));
        };
        listener->onTouchCancelled = [this, name](Touch&) {
            journal_.push_back(name + " cancelled");
        };
        eventDispatcher().addListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    void tap(float x, int id = 0) {
        eventDispatcher().dispatchTouch(TouchPhase::Began, {x, 0}, id);
        eventDispatcher().dispatchTouch(TouchPhase::Ended, {x, 0}, id);
    }

    RefPtr<Scene> scene_ = Scene::create();
    std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

TEST_F(EventTest, TopMostClaimingSwallowerTakesTheTouchAlone) {
    listening("bottom", 0, true, true);
    listening("middle", 1, false, true);  // declines: the touch goes on down
    listening("top", 2, true, false);     // claims without swallowing
    tap(5);
    EXPECT_EQ(journal_, (Journal{"top began 5", "middle began 5", "bottom began 5", "top ended 5",
                                 "bottom ended 5"}));
}

TEST_F(EventTest, DrawOrderDecidesPriorityIncludingArrivalNegativeZAndGlobalZ) {
    Node* parent = listening("parent", 0, false, false);
    listening("under-parent", -1, false, false, parent);
    listening("child", 0, false, false, parent);
    listening("later-sibling", 0, false, false);  // same z, added later: on top
    Node* lifted = listening("lifted", -5, false, false);
    lifted->setGlobalZOrder(1);
    eventDispatcher().dispatchTouch(TouchPhase::Began, {1, 0}, 0);
    EXPECT_EQ(journal_, (Journal{"lifted began 1", "later-sibling began 1", "child began 1",
                                 "parent began 1", "under-parent began 1"}));
}

TEST_F(EventTest, ClaimedTouchFollowsItsListenerUntilItEnds) {
    listening("a", 0, true, true);
    auto& d = eventDispatcher();
    d.dispatchTouch(TouchPhase::Began, {1, 0}, 3);
    d.dispatchTouch(TouchPhase::Moved, {2, 0}, 3);
    d.dispatchTouch(TouchPhase::Moved, {9, 0}, 4);  // a touch that never began
    d.dispatchTouch(TouchPhase::Ended, {7, 0}, 3);
    d.dispatchTouch(TouchPhase::Moved, {8, 0}, 3);  // after its end
    EXPECT_EQ(journal_, (Journal{"a began 1", "a moved", "a ended 7"}));

    // A second press of the same finger without a release cancels the first.
    journal_.clear();
    d.dispatchTouch(TouchPhase::Began, {1, 0}, 5);
    d.dispatchTouch(TouchPhase::Began, {2, 0}, 5);
    EXPECT_EQ(journal_, (Journal{"a began 1", "a cancelled", "a began 2"}));
}

TEST_F(EventTest, ListenersOfPausedOrOffStageNodesHearNothing) {
    Node* paused = listening("paused", 1, true, true);
    RefPtr<Node> offStage = listening("off", 2, true, true);
    offStage->removeFromParent();
    listening("base", 0, true, true);
    paused->pause();
    tap(1);
    EXPECT_EQ(journal_, (Journal{"base began 1", "base ended 1"}));
    journal_.clear();
    paused->resume();
    tap(2);
    EXPECT_EQ(journal_, (Journal{"paused began 2", "paused ended 2"}));
}

TEST_F(EventTest, ListenerMayRemoveItsNodeWhileHandlingATouch) {
    Node* closing = Node::create();
    scene_->addChild(closing, 5);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [closing](Touch&) {
        closing->removeFromParent();  // destroys the node and its listener
        return true;
    };
    listener->setSwallowTouches(true);
    eventDispatcher().addListenerWithSceneGraphPriority(listener, closing);
    listening("below", 0, true, true);
    tap(1);
    // The removed listener could not claim; the touch went on to the one below.
    EXPECT_EQ(journal_, (Journal{"below began 1", "below ended 1"}));
    journal_.clear();
    tap(2);
    EXPECT_EQ(journal_, (Journal{"below began 2", "below ended 2"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph) {
    listening("node", 0, false, false);
    auto fixed = [this](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch&) {
            journal_.push_back(name);
            return false;
        };
        eventDispatcher().addListenerWithFixedPriority(l, priority);
    };
    fixed("after", 1);
    fixed("first", -10);
    fixed("before", -1);
    eventDispatcher().dispatchTouch(TouchPhase::Began, {1, 0}, 0);
    EXPECT_EQ(journal_, (Journal{"first", "before", "node began 1", "after"}));
}

TEST_F(EventTest, DisablingCancelsTouchesInProgress) {
    listening("a", 0, true, true);
    eventDispatcher().dispatchTouch(TouchPhase::Began, {1, 0}, 0);
    eventDispatcher().setEnabled(false);
    tap(2);
    eventDispatcher().setEnabled(true);
    EXPECT_EQ(journal_, (Journal{"a began 1", "a cancelled"}));
}

TEST_F(EventTest, BackKeyReachesKeyboardListenersOfRunningNodes) {
    std::vector<int> pressed;
    auto keyed = [&](Node* node) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&pressed](int key) { pressed.push_back(key); };
        eventDispatcher().addListenerWithSceneGraphPriority(l, node);
    };
    Node* running = Node::create();
    scene_->addChild(running);
    keyed(running);
    RefPtr<Node> offStage = Node::create();
    keyed(offStage.get());
    eventDispatcher().dispatchKey(kKeyBack, true);
    eventDispatcher().dispatchKey(kKeyBack, false);
    EXPECT_EQ(pressed, (std::vector<int>{kKeyBack}));
}

class TouchLayer : public Layer {
public:
    explicit TouchLayer(std::vector<std::string>* journal) : journal_(journal) {}
    bool onTouchBegan(Touch&) override {
        journal_->push_back("layer began");
        return true;
    }
    void onTouchEnded(Touch&) override { journal_->push_back("layer ended"); }
    void onKeyReleased(int key) override { journal_->push_back("key " + std::to_string(key)); }

private:
    std::vector<std::string>* journal_;
};

TEST_F(EventTest, LayerHandlersSwallowByDefaultAndFallSilentWhenDisabled) {
    listening("below", 0, true, true);
    auto* layer = new TouchLayer(&journal_);
    scene_->addChild(layer, 1);
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    tap(1);
    eventDispatcher().dispatchKey(kKeyBack, true);
    eventDispatcher().dispatchKey(kKeyBack, false);
    EXPECT_EQ(journal_, (Journal{"layer began", "layer ended", "key 6"}));

    journal_.clear();
    layer->setTouchEnabled(false);
    layer->onExit();  // covered by a dialog: paused, keys silent too
    tap(2);
    eventDispatcher().dispatchKey(kKeyBack, false);
    EXPECT_EQ(journal_, (Journal{"below began 2", "below ended 2"}));
}

}  // namespace
}  // namespace rt
