#include "runtime/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "runtime/SystemUi.h"
#include "runtime/TaskQueue.h"
#include "runtime/TextField.h"
#include "runtime/WebSystemUi.h"

namespace rt {
namespace {

WebBackend* running = nullptr;

// Longest wait on a timer: the page notices a resize or a restored tab
// within it even if no event says so.
constexpr double kLongestSleepSeconds = 1.0;

Size pageCanvasSize() {
    const int width = EM_ASM_INT({ return Module.xqCanvasSize ? Module.xqCanvasSize()[0] : 360; });
    const int height = EM_ASM_INT({ return Module.xqCanvasSize ? Module.xqCanvasSize()[1] : 640; });
    return {float(std::max(width, 1)), float(std::max(height, 1))};
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* desktop) {
    auto* backend = static_cast<DesktopBackend*>(desktop);
    if (event->hidden)
        backend->enterBackground();
    else
        backend->enterForeground();
    return EM_FALSE;
}

// Every SDL event comes from a handler of the page: it ends a wait.
int wakeOnEvent(void*, SDL_Event*) {
    if (running) running->wake();
    return 0;
}

// The field's box in frame pixels (origin top left), where the page puts
// its editable element.
Rect frameBoxOf(const TextField& field) {
    const Rect box = field.boundingBox();
    const Node* parent = field.parent();
    Vec2 low = box.origin;
    Vec2 high{box.origin.x + box.size.width, box.origin.y + box.size.height};
    if (parent) {
        low = parent->convertToWorldSpace(low);
        high = parent->convertToWorldSpace(high);
    }
    const Vec2 a = director().viewFit().toPixel(low);
    const Vec2 b = director().viewFit().toPixel(high);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void switchPageKeyboard(bool open) {
    const TextField* field = TextField::attached();
    if (!open || !field) {
        EM_ASM({
            if (Module.xqTyping) Module.xqTyping(0, 0, 0, 0, 0);
        });
        return;
    }
    const Rect box = frameBoxOf(*field);
    EM_ASM(
        {
            if (Module.xqTyping) Module.xqTyping(1, $0, $1, $2, $3);
        },
        box.origin.x, box.origin.y, box.size.width, box.size.height);
}

}  // namespace

bool WebBackend::open() {
    // Keys reach the game only while the canvas has the focus: the page's
    // editable element takes its own, which SDL would otherwise swallow.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    const bool webgl = EM_ASM_INT({
        const probe = document.createElement('canvas');
        return probe.getContext('webgl2') || probe.getContext('webgl') ? 1 : 0;
    });
    if (!webgl) log("web: no WebGL; the canvas is drawn in software at one pixel a point");
    if (!desktop_.open("", pageCanvasSize(),
                       {.fitToScreen = false, .resizable = false, .highDensity = webgl != 0}))
        return false;
    setSystemUi(std::make_shared<WebSystemUi>(systemUi()));
    emscripten_set_visibilitychange_callback(&desktop_, EM_FALSE, &visibilityChanged);
    TextField::setKeyboardSwitch(&switchPageKeyboard);
    SDL_AddEventWatch(&wakeOnEvent, nullptr);
    // Tasks are posted from any thread; the loop's timing belongs to the
    // page's thread.
    mainThreadQueue().setWakeUp([] {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (Module._xq_wake) Module._xq_wake();
        });
    });
    running = this;
    return true;
}

void WebBackend::setLifecycleCallbacks(std::function<void()> background,
                                       std::function<void()> foreground) {
    desktop_.setLifecycleCallbacks(std::move(background), std::move(foreground));
}

void WebBackend::wake() {
    if (!sleeping_) return;
    sleeping_ = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    // The timer already set would still run out first; a paused and resumed
    // loop forgets it and takes the next animation frame.
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

// Nothing moved and nothing is due for a while: wait on a timer until it
// is (or input comes), so that the page does not run on every animation
// frame.
void WebBackend::sleepIfStill() {
    const double still = std::min(director().secondsOfStillness(), kLongestSleepSeconds);
    if (still <= 2.0 * director().animationInterval()) return;
    sleeping_ = true;
    waited_ = true;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int(std::ceil(still * 1000)));
}

void WebBackend::frame(void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    if (!backend->desktop_.handlePendingEvents() || director().shouldEnd()) {
        emscripten_cancel_main_loop();
        mainThreadQueue().setWakeUp({});
        director().reset();
        EM_ASM({
            if (Module.xqEnded) Module.xqEnded();
        });
        return;
    }
    // The wait's own timer ran out: animation frames again from here.
    const bool waited = backend->waited_;
    backend->waited_ = false;
    if (backend->sleeping_) {
        backend->sleeping_ = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
    const double now = emscripten_get_now();
    double elapsed = backend->lastFrame_ == 0 ? director().animationInterval()
                                              : (now - backend->lastFrame_) / 1000;
    backend->lastFrame_ = now;
    if (backend->desktop_.isInBackground()) return;
    if (waited || elapsed > director().animationInterval() * 2) {
        // A wait of our own ran only while nothing was due: the clock
        // catches up with it before what woke the loop begins. A page in a
        // background tab gets no frames either; its return counts as one
        // frame's worth, as a stall does on the desktop.
        const double idle = std::max(0.0, elapsed - director().animationInterval());
        if (waited) director().step(float(idle));
        elapsed = std::min(elapsed - idle, 0.25);
    }
    director().step(float(elapsed));
    if (director().shouldEnd()) return;
    if (!backend->desktop_.presentIfChanged()) backend->sleepIfStill();
}

void WebBackend::run() {
    EM_ASM({
        if (Module.xqStarted) Module.xqStarted();
    });
    emscripten_set_main_loop_arg(&WebBackend::frame, this, 0, EM_TRUE);
    __builtin_unreachable();
}

void saveWebStorage() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.xqSaveStorage) Module.xqSaveStorage();
    });
}

}  // namespace rt

extern "C" {

// The page's canvas changed size (a turned phone, a resized window).
EMSCRIPTEN_KEEPALIVE void xq_resize(int cssWidth, int cssHeight) {
    if (!rt::running) return;
    rt::running->resize({float(cssWidth), float(cssHeight)});
    rt::running->wake();
}

// The browser's back button (the page turns its history step into this).
EMSCRIPTEN_KEEPALIVE void xq_back() {
    rt::eventDispatcher().dispatchKey(rt::kKeyBack, true);
    rt::eventDispatcher().dispatchKey(rt::kKeyBack, false);
    if (rt::running) rt::running->wake();
}

// Another tab takes the game over: the game saves as when sent to the
// background, before the page saves the profile and lets it go.
EMSCRIPTEN_KEEPALIVE void xq_hand_over() {
    if (rt::running) rt::running->enterBackground();
}

// A task was posted for the main thread.
EMSCRIPTEN_KEEPALIVE void xq_wake() {
    if (rt::running) rt::running->wake();
}

// Text typed into the page's editable element over the field.
EMSCRIPTEN_KEEPALIVE void xq_type_text(const char* text) {
    if (rt::TextField* field = rt::TextField::attached()) field->insertText(text);
    if (rt::running) rt::running->wake();
}

// A key of that element: 8 deletes the last character, 13 (Return or Esc)
// puts the keyboard away.
EMSCRIPTEN_KEEPALIVE void xq_type_key(int key) {
    if (rt::TextField* field = rt::TextField::attached()) {
        if (key == 8) field->deleteBackward();
        if (key == 13) field->detachWithIME();
    }
    if (rt::running) rt::running->wake();
}

// Frames drawn and shown since the canvas opened.
EMSCRIPTEN_KEEPALIVE double xq_presented_frames() {
    return rt::running ? double(rt::running->presentedFrames()) : 0;
}
}
