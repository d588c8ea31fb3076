#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace rt {

class Renderer;

// A message box of the window system before any window is open (the game
// refusing to start, say); logged when none can be shown.
void showMessageBeforeWindow(const std::string& title, const std::string& message);

// The desktop: an SDL window (resizable, full screen on F11 or Alt+Enter,
// the whole design area fitted into it) drawn with SDL's renderer in step
// with the display, the mouse as one finger, Esc and Backspace as the back
// key except while a text field has the keyboard (Backspace deletes, Esc
// and Return put the keyboard away), and SDL's choice boxes and URL opener.
//
// A still screen costs nothing: a frame that would show what the window
// already shows is not drawn, and the loop sleeps until input, a posted
// task, the next timer or the next frame of a running action.
class DesktopBackend {
public:
    DesktopBackend();
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    struct WindowOptions {
        // Shrinks the window to fit the screen, keeping its shape.
        bool fitToScreen = true;
        // The user may resize it; a page instead sizes its canvas itself.
        bool resizable = true;
        // Drawn at the screen's own pixels where they are denser than its
        // points; a page whose canvas gets no GPU drawing turns it off, since
        // SDL's software frame fills only as many pixels as there are points.
        bool highDensity = true;
    };

    // Opens the window with a drawable area of `frame` pixels (shrunk to
    // fit the screen); false, logged, when there is no display.
    bool open(const std::string& title, Size frame, WindowOptions options);
    bool open(const std::string& title, Size frame) { return open(title, frame, {}); }
    void setTitle(const std::string& title);
    // F11 and Alt+Enter switch between the window and the whole screen.
    void toggleFullScreen();
    bool isFullScreen() const;
    // Runs frames until the director is asked to end or the window closes.
    void run();
    // Hands every waiting SDL event to the game; false when one asks to quit.
    bool handlePendingEvents();

    // Hands one SDL event to the game (input, window changes). False when
    // it asks to quit.
    bool handle(const SDL_Event& event);

    // Told when the window is minimised (the program goes to the
    // background: no frames run until it comes back) and restored.
    void setLifecycleCallbacks(std::function<void()> background, std::function<void()> foreground);
    bool isInBackground() const { return background_; }
    // For hosts that learn of it otherwise (a page that is hidden).
    void enterBackground();
    void enterForeground();
    // Resizes the window (and so the frame); `size` in window points.
    void resize(Size size);

    // Frames drawn and shown since the window opened.
    uint64_t presentedFrames() const { return presented_; }
    // Draws and shows the frame unless the window shows it already; true
    // when it did.
    bool presentIfChanged();

private:
    void updateFrameSize();
    Vec2 designPointOf(int windowX, int windowY) const;
    double sleepUntilDue(double spent, bool presented);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
    bool background_ = false;
    bool mouseDown_ = false;
    int typedKey_ = 0;  // pressed while typing, not yet released
    bool videoStarted_ = false;
    // What the window shows: the fingerprint of the last presented frame,
    // and whether the window lost it (exposed, resized, restored).
    uint64_t shownFingerprint_ = 0;
    bool windowStale_ = true;
    uint64_t presented_ = 0;
};

}  // namespace rt
