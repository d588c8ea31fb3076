/*
 * Drives the director's main loop by hand, with an in-memory surface as its renderer and a virtual
 * clock. Time passes through frame(), which advance() repeats and shot() calls if no frame has run
 * yet. Injected touches and keys go straight to the event dispatcher, and typed text to the
 * attached text field, without running a frame.
 */
#include "runtime/HeadlessBackend.h"

#include <cmath>

#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "runtime/TaskQueue.h"
#include "runtime/TextField.h"

namespace rt {

HeadlessBackend::HeadlessBackend(Size frame) : surface_(int(frame.width), int(frame.height)) {
    director().setFrameSize(frame);
    if (surface_.valid()) director().setRenderer(&surface_.renderer());
}

HeadlessBackend::~HeadlessBackend() {
    // Another renderer may have been set since, so only this object's own, which dies with
    // surface_, is cleared.
    if (director().renderer() == &surface_.renderer()) director().setRenderer(nullptr);
}

void HeadlessBackend::frame() {
    // An answer another thread owes arrives on the next frame, however long
    // it takes in real time: the virtual clock waits for it.
    mainThreadQueue().awaitExpected();
    director().mainLoop(kFrameSeconds);
    time_ += kFrameSeconds;
    ++frames_;
}

void HeadlessBackend::advance(double seconds) {
    if (seconds <= 0) return;
    owed_ += seconds;
    long count = std::lround(owed_ / kFrameSeconds);
    if (count == 0) count = 1;
    // The rounding remainder carries over: three calls of 0.02 s run 1, 1 and 2 frames, four for
    // the 3.6 asked.
    owed_ -= double(count) * kFrameSeconds;
    for (long i = 0; i < count && !director().shouldEnd(); ++i) frame();
}

void HeadlessBackend::touch(TouchPhase phase, Vec2 designPoint, int id) {
    eventDispatcher().dispatchTouch(phase, designPoint, id);
}

void HeadlessBackend::tap(Vec2 designPoint) {
    touch(TouchPhase::Began, designPoint);
    touch(TouchPhase::Ended, designPoint);
}

void HeadlessBackend::key(int keyCode, bool pressed) {
    eventDispatcher().dispatchKey(keyCode, pressed);
}

void HeadlessBackend::back() {
    key(kKeyBack, true);
    key(kKeyBack, false);
}

bool HeadlessBackend::type(std::string_view text) {
    TextField* field = TextField::attached();
    if (!field) {
        log("headless: typed text with no text field open");
        return false;
    }
    field->insertText(text);
    return true;
}

bool HeadlessBackend::shot(const std::string& path) {
    if (!surface_.valid()) return false;
    // This also moves the virtual clock by one frame.
    if (frames_ == 0) frame();
    return surface_.renderer().savePng(path);
}

}  // namespace rt
