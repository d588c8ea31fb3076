#include "runtime/Director.h"

#include <algorithm>
#include <limits>

#include "runtime/ActionManager.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Renderer.h"
#include "runtime/Scene.h"
#include "runtime/Scheduler.h"
#include "runtime/TaskQueue.h"
#include "runtime/TextureCache.h"

namespace rt {

Director& director() {
    // Never destroyed, like the services it drives: scenes held by
    // process-wide objects may still reach it during exit.
    static Director* instance = new Director;
    return *instance;
}

Director::Director() = default;

Scheduler& Director::scheduler() const {
    return rt::scheduler();
}
ActionManager& Director::actionManager() const {
    return rt::actionManager();
}
EventDispatcher& Director::eventDispatcher() const {
    return rt::eventDispatcher();
}

// ---- scenes ---------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || !stack_.empty()) return replaceScene(scene);
    stack_.emplace_back(scene);
    next_ = scene;
    cleanupOutgoing_ = false;
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) return runWithScene(scene);
    stack_.back() = scene;
    next_ = scene;
    cleanupOutgoing_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) return runWithScene(scene);
    stack_.emplace_back(scene);
    next_ = scene;
    cleanupOutgoing_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    cleanupOutgoing_ = true;
}

void Director::applyPendingScene() {
    if (!next_) return;
    RefPtr<Scene> incoming = std::move(next_);
    next_ = RefPtr<Scene>();
    if (incoming == running_) return;
    RefPtr<Scene> outgoing = running_;
    running_ = incoming;
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        // A scene still on the stack (pushed over) keeps its actions and timers.
        const bool stillStacked = std::find(stack_.begin(), stack_.end(), outgoing) != stack_.end();
        if (cleanupOutgoing_ && !stillStacked) outgoing->cleanup();
        // Let a finished scene go before the next one builds up, with the
        // pictures only it held.
        outgoing = RefPtr<Scene>();
        textureCache().removeUnusedTextures();
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

// ---- resolution -------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frameSize_ = pixels;
    fit_ = ViewFit(fit_.design(), frameSize_);
}

void Director::setDesignResolution(float width, float height) {
    if (width <= 0 || height <= 0) return;
    fit_ = ViewFit({width, height}, frameSize_);
}

// ---- frame loop ---------------------------------------------------------------------

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::mainLoop(float dt) {
    step(dt);
    drawFrame();
}

void Director::step(float dt) {
    dt = std::max(dt, 0.0f);
    totalTime_ += dt;
    ++frames_;
    mainThreadQueue().runPending();
    if (!paused_) {
        rt::scheduler().update(dt);
        rt::actionManager().update(dt);
    }
    applyPendingScene();
}

void Director::drawFrame() {
    if (!renderer_) return;
    renderer_->beginFrame(frameSize_, fit_.scale(), fit_.visibleOrigin(), clearColor_);
    // Whatever a scene places beyond the design area (a dialog sliding in)
    // stays off the bars.
    renderer_->pushClip({{0, 0}, fit_.design()});
    if (running_) running_->visitTree(*renderer_, AffineTransform::identity());
    renderer_->popClip();
    renderer_->endFrame();
}

double Director::secondsOfStillness() const {
    if (paused_) return std::numeric_limits<double>::infinity();
    if (rt::actionManager().hasRunningActions()) return 0;
    return rt::scheduler().secondsUntilDue();
}

void Director::reset() {
    next_ = RefPtr<Scene>();
    if (RefPtr<Scene> last = running_) {
        running_ = RefPtr<Scene>();
        last->onExitTransitionDidStart();
        last->onExit();
    }
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    for (auto& scene : stack) scene->cleanup();
    stack.clear();
    rt::actionManager().removeAllActions();
    rt::scheduler().unscheduleAll();
    rt::eventDispatcher().removeAllListeners();
    totalTime_ = 0;
    frames_ = 0;
    paused_ = false;
    shouldEnd_ = false;
}

}  // namespace rt
