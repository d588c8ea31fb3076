#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Menu.h"
#include "runtime/Scene.h"
#include "runtime/TextField.h"

namespace rt {
namespace {

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.valid());
        director().setDesignResolution(320, 480);
        scene = Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override { director().reset(); }

    HeadlessBackend backend{{320, 480}};
    Scene* scene = nullptr;
};

TEST_F(HeadlessBackendTest, VirtualClockRunsWholeSixtiethFrames) {
    struct Step {
        double seconds;
        uint64_t framesAfter;
    };
    const Step steps[] = {
        {1.0, 60}, {0.5, 90}, {0.001, 91}, {0.0, 91}, {-1.0, 91}, {0.25, 105}, {10.0, 705},
    };
    int updates = 0;
    scene->schedule(
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, HeadlessBackend::kFrameSeconds);
            ++updates;
        },
        "count");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        backend.advance(step.seconds);
        EXPECT_EQ(backend.frames(), step.framesAfter);
    }
    EXPECT_EQ(updates, 705);
    EXPECT_NEAR(backend.virtualTime(), 705.0 / 60, 1e-6);
    EXPECT_NEAR(director().totalTime(), 705.0 / 60, 1e-3);
}

TEST_F(HeadlessBackendTest, AdvanceStopsWhenTheProgramEnds) {
    scene->scheduleOnce([](float) { director().end(); }, 0.5f, "stop");
    backend.advance(5);
    EXPECT_LT(backend.frames(), 40u);
    EXPECT_TRUE(director().shouldEnd());
}

TEST_F(HeadlessBackendTest, InjectedTapsKeysAndTextReachTheGame) {
    int clicks = 0;
    MenuItem* button = MenuItem::create([&](Ref*) { ++clicks; });
    button->setContentSize({100, 50});
    button->setPosition(160, 240);
    Menu* menu = Menu::create({button});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    std::vector<std::pair<int, bool>> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](int code) { keys.emplace_back(code, true); };
    keyboard->onKeyReleased = [&](int code) { keys.emplace_back(code, false); };
    eventDispatcher().addListenerWithSceneGraphPriority(keyboard, scene);
    backend.frame();

    backend.tap({160, 240});
    backend.tap({10, 10});
    EXPECT_EQ(clicks, 1);
    backend.back();
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{kKeyBack, true}, {kKeyBack, false}}));

    EXPECT_FALSE(backend.type("lost"));
    TextField* field = TextField::create("code", "", 20);
    scene->addChild(field);
    field->attachWithIME();
    EXPECT_TRUE(backend.type("GIFT2024"));
    EXPECT_EQ(field->text(), "GIFT2024");
    field->removeFromParent();
    EXPECT_EQ(TextField::attached(), nullptr) << "a field off the stage lets go of the keyboard";
}

TEST_F(HeadlessBackendTest, ShotDrawsAFrameWhenNoneWasDrawn) {
    testing::ScratchFolder scratch;
    const auto path = scratch / "first.png";
    ASSERT_TRUE(backend.shot(path.string()));
    EXPECT_EQ(backend.frames(), 1u);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(backend.shot((scratch / "no" / "such" / "folder.png").string()));
}

}  // namespace
}  // namespace rt
