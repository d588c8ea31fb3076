#pragma once

#include <string>
#include <string_view>

#include "runtime/Geometry.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/Touch.h"

namespace rt {

// Runs the director without a display: frames are drawn by the software
// renderer into memory, time is a virtual clock that moves only when told
// (in fixed 1/60 s frames), and input is injected. Tests and the scripted
// driver build on it.
class HeadlessBackend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // Takes over the director's renderer and frame size until destroyed.
    explicit HeadlessBackend(Size frame = {640, 960});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool valid() const { return surface_.valid(); }

    // One frame of 1/60 s, after every expected main-thread task has been
    // posted (TaskQueue), so that the frames are the same on any machine.
    void frame();
    // Runs whole frames until the virtual clock has moved by `seconds`
    // (rounded to the nearest frame; at least one frame for any positive
    // time). Stops early when the director is asked to end.
    void advance(double seconds);
    double virtualTime() const { return time_; }
    uint64_t frames() const { return frames_; }

    // Input in design points, as a finger would give it.
    void touch(TouchPhase phase, Vec2 designPoint, int id = 0);
    void tap(Vec2 designPoint);
    void key(int keyCode, bool pressed);
    // The back key pressed and released.
    void back();
    // Text typed into the text field that has the keyboard; false when none has.
    bool type(std::string_view text);

    // Writes a PNG of the last drawn frame (drawing one first if none was).
    bool shot(const std::string& path);
    Color4B pixel(int x, int y) const { return surface_.pixel(x, y); }
    Renderer& renderer() { return surface_.renderer(); }

private:
    OffscreenSurface surface_;
    double time_ = 0;
    double owed_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace rt
