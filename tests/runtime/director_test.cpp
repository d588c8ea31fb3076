#include "runtime/Director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Layer.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/Renderer.h"
#include "runtime/Scene.h"
#include "runtime/TaskQueue.h"

namespace rt {
namespace {

constexpr float kFrame = 1.0f / 60;

class DirectorTest : public ::testing::Test {
protected:
    ~DirectorTest() override {
        director().setRenderer(nullptr);
        director().reset();
        director().setFrameSize({640, 960});
        director().setDesignResolution(640, 960);
    }
    // Outlives the scenes, which write into it until the fixture resets.
    std::vector<std::string> journal;
};

class JournalScene : public Scene {
public:
    JournalScene(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}
    ~JournalScene() override { journal_->push_back(name_ + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(name_ + " enter");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

TEST_F(DirectorTest, TheWholeDesignAreaIsShownWithBarsOnOneAxis) {
    struct Case {
        Size frame;
        float scale;
        Rect area;  // the design area in window pixels, y down
    };
    const Case cases[] = {
        {{640, 960}, 1, {0, 0, 640, 960}},
        {{1280, 1920}, 2, {0, 0, 1280, 1920}},
        {{1080, 1920}, 1.6875f, {0, 150, 1080, 1620}},  // taller phone: bars above and below
        {{1280, 720}, 0.75f, {400, 0, 480, 720}},       // landscape window: bars at the sides
        {{1281, 720}, 0.75f, {400, 0, 480, 720}},       // odd margins start on a whole pixel
    };
    director().setDesignResolution(640, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        director().setFrameSize(c.frame);
        const ViewFit& fit = director().viewFit();
        EXPECT_NEAR(director().frameScale(), c.scale, 1e-4f);
        EXPECT_NEAR(fit.area().minX(), c.area.minX(), 1e-2f);
        EXPECT_NEAR(fit.area().minY(), c.area.minY(), 1e-2f);
        EXPECT_NEAR(fit.area().size.width, c.area.size.width, 1e-2f);
        EXPECT_NEAR(fit.area().size.height, c.area.size.height, 1e-2f);
        EXPECT_NEAR(director().visibleSize().width, c.frame.width / c.scale, 1e-2f);
        EXPECT_NEAR(director().visibleSize().height, c.frame.height / c.scale, 1e-2f);
        // The design area's corners are where the bars end; a click on a bar
        // falls outside the design area.
        const Vec2 topLeft = director().convertFrameToDesign(c.area.origin);
        EXPECT_NEAR(topLeft.x, 0, 1e-2f);
        EXPECT_NEAR(topLeft.y, 960, 1e-2f);
        const Vec2 bottomRight = director().convertFrameToDesign({c.area.maxX(), c.area.maxY()});
        EXPECT_NEAR(bottomRight.x, 640, 1e-2f);
        EXPECT_NEAR(bottomRight.y, 0, 1e-2f);
        const Vec2 there = fit.toPixel({123, 456});
        const Vec2 back = director().convertFrameToDesign(there);
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, 456, 1e-2f);
    }
}

TEST_F(DirectorTest, AClickInALetterboxedWindowLandsOnTheDesignPointUnderIt) {
    director().setDesignResolution(640, 960);
    director().setFrameSize({1280, 720});  // 0.75 pixels per point, 400 pixel bars
    const Vec2 onBoard = director().convertFrameToDesign({400 + 0.75f * 100, 720 - 0.75f * 200});
    EXPECT_NEAR(onBoard.x, 100, 1e-3f);
    EXPECT_NEAR(onBoard.y, 200, 1e-3f);
    const Vec2 onLeftBar = director().convertFrameToDesign({10, 360});
    EXPECT_LT(onLeftBar.x, 0);
    const Vec2 onRightBar = director().convertFrameToDesign({1270, 360});
    EXPECT_GT(onRightBar.x, 640);
}

TEST_F(DirectorTest, ScenesAndLayersCoverTheDesignArea) {
    director().setDesignResolution(320, 480);
    RefPtr<Scene> scene = Scene::create();
    EXPECT_EQ(scene->contentSize(), Size(320, 480));
    Node* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->contentSize(), Size(320, 480));
    Node* deep = Node::create();
    layer->addChild(deep);
    EXPECT_EQ(deep->scene(), scene.get());
}

TEST_F(DirectorTest, PushPopAndReplaceKeepOrCleanTheScenesUnderneath) {
    auto* a = new JournalScene("a", &journal);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    director().runWithScene(a);
    EXPECT_EQ(director().runningScene(), a);
    director().mainLoop(kFrame);
    EXPECT_EQ(aTicks, 1);

    auto* b = new JournalScene("b", &journal);
    director().pushScene(b);
    EXPECT_EQ(director().runningScene(), a);  // takes effect with the frame
    director().mainLoop(kFrame);
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_EQ(director().sceneCount(), 2u);
    director().mainLoop(kFrame);
    EXPECT_EQ(aTicks, 2);  // paused underneath, timer kept

    director().popScene();
    director().mainLoop(kFrame);
    director().mainLoop(kFrame);
    EXPECT_EQ(director().runningScene(), a);
    EXPECT_EQ(aTicks, 3);

    director().replaceScene(new JournalScene("c", &journal));
    director().mainLoop(kFrame);
    EXPECT_EQ(journal, (Journal{"a enter", "a exit", "b enter", "b exit", "b destroyed", "a enter",
                                "a exit", "a destroyed", "c enter"}));
    EXPECT_EQ(aTicks, 4);  // its last tick came in the frame that replaced it

    EXPECT_FALSE(director().shouldEnd());
    director().popScene();
    EXPECT_TRUE(director().shouldEnd());
}

TEST_F(DirectorTest, SceneMayReplaceItselfFromItsOwnAction) {
    auto* first = new JournalScene("first", &journal);
    director().runWithScene(first);
    first->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                                           director().replaceScene(
                                               new JournalScene("second", &journal));
                                           journal.push_back("asked");
                                       })}));
    for (int i = 0; i < 10; ++i) director().mainLoop(kFrame);
    EXPECT_EQ(journal,
              (Journal{"first enter", "asked", "first exit", "first destroyed", "second enter"}));
}

TEST_F(DirectorTest, FrameAdvancesTimersAndActionsUnlessPaused) {
    RefPtr<Scene> scene = Scene::create();
    director().runWithScene(scene.get());
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    for (int i = 0; i < 30; ++i) director().mainLoop(kFrame);
    EXPECT_NEAR(node->positionX(), 30, 1e-2f);
    director().pause();
    for (int i = 0; i < 30; ++i) director().mainLoop(kFrame);
    EXPECT_NEAR(node->positionX(), 30, 1e-2f);
    director().resume();
    for (int i = 0; i < 30; ++i) director().mainLoop(kFrame);
    EXPECT_NEAR(node->positionX(), 60, 1e-3f);
    EXPECT_NEAR(director().totalTime(), 1.5, 1e-4);
    EXPECT_EQ(director().frameCount(), 90u);
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunOnTheMainThreadInTheNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> posted{0};
    std::vector<int> ran;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                mainThreadQueue().post([&, w, i] {
                    ran.push_back(w * 100 + i);
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
                ++posted;
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the frame
    director().mainLoop(kFrame);
    EXPECT_EQ(ran.size(), 400u);
    EXPECT_TRUE(allOnMain);
    // Each worker's tasks keep their order.
    for (int w = 0; w < 4; ++w) {
        int last = -1;
        for (int v : ran)
            if (v / 100 == w) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
}

// A flat rectangle over its content size.
class Patch : public Node {
public:
    Patch(Rect area, Color4B color) : color_(color) {
        setPosition(area.origin);
        setContentSize(area.size);
    }
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.drawRect(Rect({0, 0}, contentSize()), world, color_);
    }

private:
    Color4B color_;
};

TEST_F(DirectorTest, FrameShowsTheRunningSceneInTheFittedView) {
    OffscreenSurface surface(1080, 1920);
    if (!surface.valid()) GTEST_SKIP() << "no software renderer";
    director().setFrameSize({1080, 1920});  // scale 1.6875, 150 pixel bars above and below
    director().setDesignResolution(640, 960);
    director().setRenderer(&surface.renderer());
    director().setClearColor({0, 0, 0, 255});
    Scene* scene = Scene::create();
    scene->addChild(new Patch({0, 0, 10, 10}, {255, 0, 0, 255}));      // design corner
    scene->addChild(new Patch({310, 470, 20, 20}, {0, 255, 0, 255}));  // design centre
    scene->addChild(new Patch({0, 960, 45, 60}, {0, 0, 255, 255}));    // above the design area
    director().runWithScene(scene);
    director().mainLoop(kFrame);

    auto at = [&](int x, int y) {
        const Color4B c = surface.pixel(x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    EXPECT_EQ(at(5, 1765), (std::vector<int>{255, 0, 0}));  // bottom left of the design area
    EXPECT_EQ(at(25, 1765), (std::vector<int>{0, 0, 0}));   // just past the red patch
    EXPECT_EQ(at(5, 1800), (std::vector<int>{0, 0, 0}));    // the bar below
    EXPECT_EQ(at(540, 960), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(5, 100), (std::vector<int>{0, 0, 0}));  // the blue patch stays off the bar

    // A pushed scene replaces the picture from its first frame on.
    Scene* cover = Scene::create();
    cover->addChild(new Patch({0, 0, 640, 960}, {255, 255, 255, 255}));
    director().pushScene(cover);
    director().mainLoop(kFrame);
    EXPECT_EQ(at(540, 960), (std::vector<int>{255, 255, 255}));
}

}  // namespace
}  // namespace rt
