#pragma once

#include <functional>
#include <string>

#include "runtime/DesktopBackend.h"
#include "runtime/Geometry.h"

namespace rt {

// The browser page: the SDL window is the page's canvas, which fills the
// window (the game fits its design area into it; the page calls xq_resize
// on every change), frames run on the browser's animation frames, touches
// arrive as SDL's mouse, Esc and the browser's back button are the back
// key, a hidden page is the background. The player's folder is the page's
// persistent file system, saved after every committed settings write.
//
// A still screen costs nothing: an unchanged frame is not drawn (so the
// browser presents none), and while nothing is due the loop waits on a
// timer instead of animation frames; input and posted tasks wake it.
// While a text field has the keyboard, the page puts an editable element
// over it (which raises a phone's on-screen keyboard) and sends what is
// typed there (xq_type_text, xq_type_key). The clipboard is read and files
// are chosen through the page as well (WebSystemUi).
class WebBackend {
public:
    // Opens the canvas at the size the page gives it.
    bool open();
    // The page's title.
    void setTitle(const std::string& title) { desktop_.setTitle(title); }
    void setLifecycleCallbacks(std::function<void()> background, std::function<void()> foreground);
    // Hands the frame loop to the browser and never returns: the page keeps
    // running after main() is gone, so the backend must outlive it (the
    // program keeps it in static storage).
    [[noreturn]] void run();

    void resize(Size cssPixels) { desktop_.resize(cssPixels); }
    // What the game does when sent to the background (it saves), for a
    // page that hands the profile to another tab.
    void enterBackground() { desktop_.enterBackground(); }
    // Back to a frame on every animation frame, after a wait.
    void wake();
    uint64_t presentedFrames() const { return desktop_.presentedFrames(); }

private:
    static void frame(void* self);
    void sleepIfStill();

    DesktopBackend desktop_;
    double lastFrame_ = 0;
    // On a timer instead of animation frames; and whether the frame to come
    // ends such a wait (woken or not), whose time is caught up first.
    bool sleeping_ = false;
    bool waited_ = false;
};

// Writes the page's persistent file system back to the browser's storage
// (coalesced: one write at a time, one more queued). Safe from any thread.
void saveWebStorage();

}  // namespace rt
