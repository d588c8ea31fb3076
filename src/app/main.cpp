// The game's entry point: a desktop window, or a scripted headless run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DriverScript.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchSettings.h"
#include "online/OnlineConnector.h"
#include "platform/DesktopHost.h"
#include "platform/JavaHost.h"
#include "runtime/Application.h"
#include "runtime/Audio.h"
#include "runtime/DesktopBackend.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Log.h"
#include "runtime/ProfileLock.h"
#include "runtime/Settings.h"
#include "screens/QuitQuestion.h"
#include "shops/GoldPackCatalogue.h"
#include "ui/Language.h"

namespace fs = std::filesystem;

namespace {

// Another copy of the game plays on this profile.
constexpr int kExitProfileInUse = 3;
// The log of a window run, in the player's data folder.
constexpr const char* kLogFile = "xiangqi.log";

// Resources lie beside the program (bin/../resources) unless told otherwise.
fs::path resourceRoot(const char* argv0) {
    std::error_code error;
    // Absolute, so that a path resolved once is never resolved again
    // against the resource root.
    if (const char* dir = std::getenv("XQ_RESOURCE_DIR"); dir && *dir)
        return fs::absolute(dir, error);
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) program = fs::absolute(argv0, error);
    return program.parent_path().parent_path() / "resources";
}

fs::path dataFolder(const CommandLine& line) {
    return line.profile.empty() ? rt::userDataFolder(kGameFolder) : line.profile;
}

std::optional<std::string> readScript(const fs::path& file) {
    std::error_code error;
    // A folder opens as a stream too, and reads as an empty script.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void refuseSecondCopy(const fs::path& data, pid_t holder, bool headless) {
    std::string text = "The game is already running on this profile (" + data.string() + ")";
    if (holder > 0) text += ", as process " + std::to_string(holder);
    text += ". Close it before starting the game again.";
    std::fprintf(stderr, "xiangqi: %s\n", text.c_str());
    // Before the language packs are read: the box has the game's name only.
    if (!headless) rt::showMessageBeforeWindow("Xiangqi", text);
}

int drive(const CommandLine& line, platform::DesktopHost& host, rt::HeadlessBackend& backend) {
    DriverScript script;
    if (!line.script.empty()) {
        const auto text = readScript(line.script);
        if (!text) {
            std::fprintf(stderr, "xiangqi: cannot read the script %s\n", line.script.c_str());
            return 1;
        }
        script = parseDriverScript(*text);
    }
    HeadlessDriver driver(
        backend, line.shots,
        [&host](std::string_view key, std::string_view value) {
            return host.setAnswer(key, value);
        },
        [&host] { host.waitIdle(); });
    return driver.run(script);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = parseCommandLine(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "xiangqi: %s\n%s\n", error.c_str(), kUsage);
        return 2;
    }
    const fs::path resources = resourceRoot(argv[0]);
    const fs::path data = dataFolder(*line);
    if (data.empty()) {
        std::fprintf(stderr,
                     "xiangqi: no folder for the player's data (set HOME or XDG_DATA_HOME)\n");
        return 1;
    }
    rt::ProfileLock profileLock;
    if (!profileLock.acquire(data)) {
        refuseSecondCopy(data, profileLock.holder(), line->headless);
        return kExitProfileInUse;
    }
    // A window's player has no use for diagnostics on the terminal; scripted
    // runs keep them there beside their results.
    if (!line->headless && !rt::logToFile(data / kLogFile))
        std::fprintf(stderr, "xiangqi: cannot write the log %s\n", (data / kLogFile).c_str());
    rt::files().setResourceRoot(resources);
    rt::files().setWritablePath(data);
    rt::settings().open(rt::settingsFileIn(data));
    if (!profileLock.follow()) {
        refuseSecondCopy(data, profileLock.holder(), line->headless);
        return kExitProfileInUse;
    }
    if (line->headless)
        rt::audio().useRecorder();
    else
        rt::audio().useDevice();

    platform::DesktopHost::Options hostOptions;
    hostOptions.dataFolder = data;
    // In a window the player answers the store; scripts answer with `host purchase`.
    hostOptions.askBuyer = !line->headless;
    auto host = std::make_shared<platform::DesktopHost>(hostOptions);
    host->setExitQuestion(askBeforeQuitting);
    platform::setJavaHost(host);

    GameApp app(line->language);
    rt::ApplicationConfig config;
    config.title = [] { return Language::shared().string("game_name"); };
    config.frame = line->frame;
    config.headless = line->headless;
    config.enteredBackground = [&app] { app.applicationDidEnterBackground(); };
    config.enteredForeground = [&app] { app.applicationWillEnterForeground(); };
    const int code = rt::runApplication(
        config,
        [&] {
            if (!app.applicationDidFinishLaunching()) return false;
            if (!line->server.empty()) {
                OnlineConnector::shared().setBaseUrl(line->server);
                rt::log("url : %s (--server)", line->server.c_str());
            }
            // The host reports (restored purchases among it) once the game
            // can take it, as a phone's host does after the library loads.
            host->store().setCatalogue(goldPackCatalogue());
            host->start();
            return true;
        },
        [&](rt::HeadlessBackend& backend) { return drive(*line, *host, backend); });
    rt::audio().shutdown();
    platform::setJavaHost(nullptr);
    // Before the lock goes with its descriptor of the store.
    rt::settings().close();
    return code;
}
