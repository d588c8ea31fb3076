#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ActionInterval.h"
#include "runtime/DesktopBackend.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Scene.h"
#include "runtime/Sprite.h"
#include "runtime/TaskQueue.h"
#include "runtime/TextField.h"

namespace rt {
namespace {

// SDL's dummy video driver gives a real window and renderer with no display.
class DesktopBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!backend.open("test", {320, 480})) GTEST_SKIP() << "SDL has no dummy video driver";
        director().setDesignResolution(320, 480);
        scene = Scene::create();
        director().runWithScene(scene);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch& t) {
            seen.push_back({"began", t.location()});
            return true;
        };
        touches->onTouchMoved = [this](Touch& t) { seen.push_back({"moved", t.location()}); };
        touches->onTouchEnded = [this](Touch& t) { seen.push_back({"ended", t.location()}); };
        eventDispatcher().addListenerWithSceneGraphPriority(touches, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int code) { pressed.push_back(code); };
        keys->onKeyReleased = [this](int code) { released.push_back(code); };
        eventDispatcher().addListenerWithSceneGraphPriority(keys, scene);
    }
    void TearDown() override { director().reset(); }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        backend.handle(e);
    }
    void key(SDL_Keycode code, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        backend.handle(e);
    }
    void text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
        backend.handle(e);
    }

    struct Seen {
        const char* phase;
        Vec2 at;
    };
    DesktopBackend backend;
    Scene* scene = nullptr;
    std::vector<Seen> seen;
    std::vector<int> pressed;
    std::vector<int> released;
};

TEST_F(DesktopBackendTest, AClickOnAPillarboxedWindowLandsOnTheDesignPointUnderIt) {
    // Twice as wide as the design's shape (the dummy driver's window keeps
    // its size; the frame is what the fit uses): the design area stands in
    // the middle half of the window.
    director().setFrameSize({640, 480});
    mouse(SDL_MOUSEBUTTONDOWN, 160 + 100, 480 - 200);
    mouse(SDL_MOUSEBUTTONUP, 160 + 100, 480 - 200);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].at.x, 100, 1e-3f);
    EXPECT_NEAR(seen[0].at.y, 200, 1e-3f);
}

TEST_F(DesktopBackendTest, MouseDragIsOneFingerInDesignPoints) {
    const Size frame = director().frameSize();
    ASSERT_GT(frame.width, 0);
    mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    mouse(SDL_MOUSEMOTION, int(frame.width / 2), int(frame.height / 2));
    mouse(SDL_MOUSEBUTTONUP, int(frame.width / 2), int(frame.height / 2));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_STREQ(seen[0].phase, "began");
    // The window's top left is the design area's top left (y up).
    EXPECT_NEAR(seen[0].at.x, 0, 1);
    EXPECT_NEAR(seen[0].at.y, 480, 1);
    EXPECT_NEAR(seen[1].at.x, 160, 2);
    EXPECT_NEAR(seen[1].at.y, 240, 2);
    EXPECT_STREQ(seen[2].phase, "ended");
}

TEST_F(DesktopBackendTest, EscapeAndBackspaceAreTheBackKeyUnlessTyping) {
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a);
    EXPECT_EQ(pressed, (std::vector<int>{kKeyBack, kKeyBack}));

    TextField* field = TextField::create("", "", 20);
    scene->addChild(field);
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(SDL_IsTextInputActive());
    text("礼包");
    text("X");
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "礼包");
    EXPECT_EQ(pressed.size(), 2u) << "Backspace edited the text instead";
    key(SDLK_RETURN);
    EXPECT_EQ(TextField::attached(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    key(SDLK_ESCAPE);
    EXPECT_EQ(pressed.size(), 3u);

    // Esc puts the keyboard away instead of going back.
    ASSERT_TRUE(field->attachWithIME());
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, false);
    EXPECT_EQ(TextField::attached(), nullptr);
    EXPECT_EQ(pressed.size(), 3u) << "Esc closed the keyboard only";
    EXPECT_TRUE(released.empty()) << "its release is not the back key either";
    EXPECT_EQ(field->text(), "礼包");
}

TEST_F(DesktopBackendTest, F11AndAltEnterSwitchFullScreenWithoutGoingBackOrTyping) {
    TextField* field = TextField::create("", "", 20);
    scene->addChild(field);
    ASSERT_TRUE(field->attachWithIME());
    const bool windowed = !backend.isFullScreen();
    key(SDLK_F11);
    key(SDLK_F11, false);
    if (backend.isFullScreen() == !windowed) {
        SDL_Event altEnter{};
        altEnter.type = SDL_KEYDOWN;
        altEnter.key.keysym.sym = SDLK_RETURN;
        altEnter.key.keysym.mod = KMOD_LALT;
        backend.handle(altEnter);
        EXPECT_EQ(backend.isFullScreen(), !windowed) << "Alt+Enter switches back";
    }
    EXPECT_EQ(TextField::attached(), field) << "Alt+Enter is no Return for the field";
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(released.empty());
}

TEST_F(DesktopBackendTest, MinimisingGoesToTheBackgroundOnceAndCancelsTheTouch) {
    std::vector<std::string> notices;
    backend.setLifecycleCallbacks([&] { notices.push_back("background"); },
                                  [&] { notices.push_back("foreground"); });
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        backend.handle(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(backend.isInBackground());
    mouse(SDL_MOUSEBUTTONUP, 10, 10);  // the finger was already let go of
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(notices, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_STREQ(seen[0].phase, "began");
}

TEST_F(DesktopBackendTest, QuitEventStopsAndFramesDraw) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(backend.handle(quit));
    int frames = 0;
    scene->schedule(
        [&](float) {
            if (++frames == 3) director().end();
        },
        "count");
    backend.run();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(director().runningScene(), nullptr) << "the loop resets the director when done";
}

Sprite* redSquare() {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 200, 30, 30, 255));
    return Sprite::createWithTexture(Texture::fromSurface(pixels).get());
}

// A still screen is drawn once and then left alone: the loop sleeps until
// something changes what the window shows.
TEST_F(DesktopBackendTest, AStillSceneIsPresentedOnceOverASecond) {
    Sprite* board = redSquare();
    scene->addChild(board);
    int wakeUps = 0;
    // A timer that changes nothing does not draw either.
    scene->schedule([&](float) { ++wakeUps; }, "idle", 0.25f);
    scene->scheduleOnce([](float) { director().end(); }, 1.0f, "stop");
    backend.run();
    EXPECT_EQ(backend.presentedFrames(), 1u);
    EXPECT_GE(wakeUps, 3);
}

TEST_F(DesktopBackendTest, EveryChangeIsPresentedAndAnAnimationEveryFrame) {
    Sprite* board = redSquare();
    scene->addChild(board);
    scene->scheduleOnce([board](float) { board->setPositionX(1.5f); }, 0.2f, "nudge");
    scene->scheduleOnce(
        [board](float) {
            board->runAction(MoveBy::create(0.3f, {50, 0}));
        },
        0.5f, "slide");
    scene->scheduleOnce([](float) { director().end(); }, 1.0f, "stop");
    backend.run();
    // The first frame, the nudge, and the slide's frames (about 18 at 60 Hz,
    // fewer on a loaded machine) each once.
    EXPECT_GE(backend.presentedFrames(), 2u + 5u);
    EXPECT_LE(backend.presentedFrames(), 2u + 30u);
}

// An ambient drift (a logo floating a few points a second) runs an action
// every frame, yet the window changes only when the picture reaches the
// next pixel: only those frames are presented, not one per display frame.
TEST_F(DesktopBackendTest, ASlowDriftIsPresentedOnlyWhenItReachesTheNextPixel) {
    Sprite* logo = redSquare();
    logo->setPosition({100.25f, 200});
    scene->addChild(logo);
    logo->runAction(MoveBy::create(1.0f, {3, 0}));
    scene->scheduleOnce([](float) { director().end(); }, 1.2f, "stop");
    backend.run();
    // The first frame and at most one per pixel crossed (100 to 103).
    EXPECT_GE(backend.presentedFrames(), 2u);
    EXPECT_LE(backend.presentedFrames(), 5u);
}

TEST_F(DesktopBackendTest, ATaskPostedFromAnotherThreadWakesTheSleepingLoop) {
    // Nothing is scheduled: without the wake-up the loop would sleep on.
    std::thread worker([] {
        SDL_Delay(200);
        mainThreadQueue().post([] { director().end(); });
    });
    backend.run();
    worker.join();
    EXPECT_EQ(backend.presentedFrames(), 1u);
}

}  // namespace
}  // namespace rt
