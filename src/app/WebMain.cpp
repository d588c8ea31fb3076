// The browser build's entry point: the page's canvas, the resources packed
// into the page, the player's folder on the browser's persistent storage.
#include <memory>

#include "app/GameApp.h"
#include "platform/DesktopHost.h"
#include "platform/JavaHost.h"
#include "platform/WebHost.h"
#include "runtime/Application.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/FontCache.h"
#include "runtime/Settings.h"
#include "runtime/WebBackend.h"
#include "screens/QuitQuestion.h"
#include "shops/GoldPackCatalogue.h"
#include "ui/Language.h"

namespace {

// The page mounts these before main() runs (web/pre.js).
constexpr const char* kResourceFolder = "/resources";
constexpr const char* kProfileFolder = "/profile";
// The sans face with the common characters, which the page fetches once
// the game runs (web/page.js): the face for characters the shipped
// subsets lack, once it is there.
constexpr const char* kLaterFallbackFace = "/later/sans-common.ttf";

}  // namespace

int main() {
    rt::files().setResourceRoot(kResourceFolder);
    rt::files().setWritablePath(kProfileFolder);
    rt::fontCache().setSystemFallback(kLaterFallbackFace);
    rt::settings().setCommitObserver(&rt::saveWebStorage);
    rt::settings().open(rt::settingsFileIn(kProfileFolder));
    rt::audio().useDevice();

    // The page outlives main(), so everything the game runs on stays put.
    static std::shared_ptr<platform::DesktopHost> host = platform::makeWebHost(kProfileFolder);
    // Back on the main menu asks first, as on the desktop; a yes ends the
    // game and the page shows that it closed.
    host->setExitQuestion(askBeforeQuitting);
    platform::setJavaHost(host);
    static GameApp app("");
    static rt::ApplicationConfig config;
    config.title = [] { return Language::shared().string("game_name"); };
    config.enteredBackground = [] { app.applicationDidEnterBackground(); };
    config.enteredForeground = [] { app.applicationWillEnterForeground(); };
    return rt::runApplication(config, [] {
        if (!app.applicationDidFinishLaunching()) return false;
        host->store().setCatalogue(goldPackCatalogue());
        host->start();
        return true;
    });
}
