#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Ref.h"
#include "runtime/ViewFit.h"

namespace rt {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop: the scene stack, the mapping from the window (the
// frame, in pixels) to the design area the game lays out in, and one frame's
// work in mainLoop().
//
// Scene changes asked for during a frame (from a button, an action, a timer)
// take effect at the end of that frame's updates, so that the scene whose code
// asks for the change is not torn down while that code is still running.
class Director {
public:
    Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes ----------------------------------------------------------
    // The first scene; it enters at once.
    void runWithScene(Scene* scene);
    // The top scene is replaced (and cleaned up).
    void replaceScene(Scene* scene);
    // The running scene waits underneath (paused, kept as it is).
    void pushScene(Scene* scene);
    // Back to the scene underneath; popping the last scene ends the program.
    void popScene();
    Scene* runningScene() const { return running_.get(); }
    size_t sceneCount() const { return stack_.size(); }

    // ---- resolution ------------------------------------------------------
    // The window's drawable size in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // The design area in points, shown whole: scaled by the smaller of the
    // two ratios frame/design, centred, bars of the clear colour on the
    // rest. Nothing is drawn on the bars.
    void setDesignResolution(float width, float height);
    Size designSize() const { return fit_.design(); }
    const ViewFit& viewFit() const { return fit_; }
    // Size and origin, in design points, of the whole window (the design
    // area and the bars).
    Size visibleSize() const { return fit_.visibleSize(); }
    Vec2 visibleOrigin() const { return fit_.visibleOrigin(); }
    // Pixels per design point.
    float frameScale() const { return fit_.scale(); }
    // A window pixel (origin top left, y down) as a design point (y up).
    Vec2 convertFrameToDesign(Vec2 framePixel) const { return fit_.toDesign(framePixel); }
    // Picture pixels per point, chosen by the game for its art.
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale) { contentScale_ = scale > 0 ? scale : 1; }

    // ---- frame loop -------------------------------------------------------
    // Draws nothing until a renderer is set (headless tests of logic).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // The colour of the bars beside the design area.
    void setClearColor(Color4B color) { clearColor_ = color; }
    // One frame: the main-thread tasks, timers, actions, a pending scene
    // change, then drawing. Input has been dispatched by the backend before.
    void mainLoop(float dt);
    // The two halves of mainLoop: everything but the drawing, and the
    // drawing of the running scene (a backend that skips unchanged frames
    // runs them apart).
    void step(float dt);
    void drawFrame();
    // How long, from now, no timer or action is due to change anything: 0
    // while actions run or per-frame updates are scheduled, infinity when
    // nothing is scheduled. Input and posted tasks come on top.
    double secondsOfStillness() const;
    // Seconds of frame time since start, and frames run.
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }
    // The frame period the backend aims at (1/60 s by default).
    float animationInterval() const { return animationInterval_; }
    void setAnimationInterval(float seconds);
    // Stops timers and actions (the game is in the background).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Asks the backend to stop after this frame.
    void end() { shouldEnd_ = true; }
    bool shouldEnd() const { return shouldEnd_; }
    // Ends every scene (exit and clean-up), drops all timers, actions and
    // input listeners, and starts the clock again: the state of a fresh
    // start. The backends call it when the loop is over.
    void reset();

    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    EventDispatcher& eventDispatcher() const;

private:
    void applyPendingScene();

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool cleanupOutgoing_ = false;

    Size frameSize_{640, 960};
    ViewFit fit_{{640, 960}, {640, 960}};
    float contentScale_ = 1;

    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    float animationInterval_ = 1.0f / 60;
    bool paused_ = false;
    bool shouldEnd_ = false;
};

// The process-wide director.
Director& director();

}  // namespace rt
