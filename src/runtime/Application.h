#pragma once

#include <functional>
#include <string>

#include "runtime/Geometry.h"

namespace rt {

class HeadlessBackend;

// How the program starts: which backend, and the frame it opens with.
struct ApplicationConfig {
    // The window's title, asked once the launch is done (it may depend on
    // the language the launch chose).
    std::function<std::string()> title;
    Size frame{640, 960};
    bool headless = false;
    // The desktop window was minimised / restored (the program went to the
    // background / came back); frames stop in between.
    std::function<void()> enteredBackground;
    std::function<void()> enteredForeground;
};

// The entry the program's main() calls. It brings up the chosen backend,
// points resource lookups at the file service, calls `launched` (where the
// program sets its design resolution and runs its first scene; false stops
// with exit code 1) and then:
// - desktop: runs the window's frame loop until director().end() or the
//   window closes, and returns 0;
// - page (the browser build): hands the frame loop to the browser and does
//   not return, so what `launched` and the loop use must not live on the
//   caller's stack;
// - headless: hands the backend to `drive` (a script, a test), which runs
//   frames and returns the exit code.
// The director is reset before returning.
int runApplication(const ApplicationConfig& config, const std::function<bool()>& launched,
                   const std::function<int(HeadlessBackend&)>& drive = {});

// Makes drawing code find pictures, sheets and fonts along the file
// service's search paths.
void useFilesForResources();

}  // namespace rt
