#pragma once

#include <functional>
#include <string>

#include "runtime/DesktopBackend.h"
#include "runtime/Geometry.h"

namespace rt {

// The browser page: the SDL window is the page's canvas, sized by the page
// (it letterboxes it and calls xq_resize), frames run on the browser's
// animation frames, touches arrive as SDL's mouse, Esc and the browser's
// back button are the back key, a hidden page is the background. The
// player's folder is the page's persistent file system, saved after every
// committed settings write.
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

private:
    static void frame(void* self);

    DesktopBackend desktop_;
    double lastFrame_ = 0;
};

// Writes the page's persistent file system back to the browser's storage
// (coalesced: one write at a time, one more queued). Safe from any thread.
void saveWebStorage();

}  // namespace rt
