#include "runtime/Application.h"

#include <SDL.h>

#include "runtime/DesktopBackend.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#ifdef __EMSCRIPTEN__
#include "runtime/WebBackend.h"
#endif

namespace rt {

void useFilesForResources() {
    setResourceResolver([](std::string_view name) { return files().fullPathFor(name); });
}

namespace {

int runHeadless(const ApplicationConfig& config, const std::function<bool()>& launched,
                const std::function<int(HeadlessBackend&)>& drive) {
    HeadlessBackend backend(config.frame);
    if (!backend.valid()) return 1;
    if (!launched()) return 1;
    const int code = drive ? drive(backend) : 0;
    director().reset();
    return code;
}

#ifdef __EMSCRIPTEN__
// The page outlives main(): the backend lives in static storage and the
// browser's frames drive it; this never returns once the game runs.
int runDesktop(const ApplicationConfig& config, const std::function<bool()>& launched) {
    static WebBackend backend;
    if (!backend.open()) return 1;
    backend.setLifecycleCallbacks(config.enteredBackground, config.enteredForeground);
    if (!launched()) return 1;
    if (config.title) backend.setTitle(config.title());
    backend.run();
}
#else
int runDesktop(const ApplicationConfig& config, const std::function<bool()>& launched) {
    DesktopBackend backend;
    if (!backend.open("", config.frame)) return 1;
    backend.setLifecycleCallbacks(config.enteredBackground, config.enteredForeground);
    if (!launched()) return 1;
    if (config.title) backend.setTitle(config.title());
    backend.run();
    return 0;
}
#endif

}  // namespace

int runApplication(const ApplicationConfig& config, const std::function<bool()>& launched,
                   const std::function<int(HeadlessBackend&)>& drive) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        log("application: SDL failed to start: %s", SDL_GetError());
        return 1;
    }
    useFilesForResources();
    const int code =
        config.headless ? runHeadless(config, launched, drive) : runDesktop(config, launched);
    director().reset();
    return code;
}

}  // namespace rt
