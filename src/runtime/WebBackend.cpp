#include "runtime/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"

namespace rt {
namespace {

WebBackend* running = nullptr;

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

}  // namespace

bool WebBackend::open() {
    if (!desktop_.open("", pageCanvasSize(), {.fitToScreen = false, .resizable = false}))
        return false;
    emscripten_set_visibilitychange_callback(&desktop_, EM_FALSE, &visibilityChanged);
    running = this;
    return true;
}

void WebBackend::setLifecycleCallbacks(std::function<void()> background,
                                       std::function<void()> foreground) {
    desktop_.setLifecycleCallbacks(std::move(background), std::move(foreground));
}

void WebBackend::frame(void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    if (!backend->desktop_.handlePendingEvents() || director().shouldEnd()) {
        emscripten_cancel_main_loop();
        director().reset();
        EM_ASM({
            if (Module.xqEnded) Module.xqEnded();
        });
        return;
    }
    const double now = emscripten_get_now();
    // A page in a background tab gets no frames; its return counts as one
    // frame's worth, as a stall does on the desktop.
    const float dt = backend->lastFrame_ == 0
                         ? 1.0f / 60
                         : std::min(float((now - backend->lastFrame_) / 1000), 0.25f);
    backend->lastFrame_ = now;
    if (!backend->desktop_.isInBackground()) director().mainLoop(dt);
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

// The page letterboxed its canvas anew (a turned phone, a resized window).
EMSCRIPTEN_KEEPALIVE void xq_resize(int cssWidth, int cssHeight) {
    if (rt::running) rt::running->resize({float(cssWidth), float(cssHeight)});
}

// The browser's back button (the page turns its history step into this).
EMSCRIPTEN_KEEPALIVE void xq_back() {
    rt::eventDispatcher().dispatchKey(rt::kKeyBack, true);
    rt::eventDispatcher().dispatchKey(rt::kKeyBack, false);
}
}
