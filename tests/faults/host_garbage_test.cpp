// The host's native entry points fed garbage from the host's own thread
// while the game runs a script through a game and the shop: no crash.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "BuiltResources.h"
#include "GameProcess.h"
#include "app/DriverScript.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "platform/AdsNetworks.h"
#include "platform/DebugIDs.h"
#include "platform/DesktopHost.h"
#include "platform/Inapp.h"
#include "platform/JavaHost.h"
#include "platform/Markets.h"
#include "runtime/Application.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Settings.h"
#include "shops/GoldPackCatalogue.h"

namespace {

namespace fs = std::filesystem;

// Texts a confused or hostile host might send: empty, huge, binary, near
// misses of the real formats, and plain random bytes.
class GarbageTexts {
public:
    explicit GarbageTexts(unsigned seed) : random_(seed) {}

    std::string next() {
        static const char* const kShapes[] = {
            "",
            "result:ok",
            "result:ok,id:",
            "result:ok,id:gold1",
            "result:restored,id:gold9999",
            "result:,id:,errorcode:x,errormsg:",
            ":::,,,:",
            "{\"name\":",
            "{}",
            "[1,2",
            "nan",
            "-1",
            "99999999999999999999",
            "result:ok,id:gold1\nresult:ok,id:gold2",
            "\xff\xfe\x00\x01",
        };
        const auto pick = std::uniform_int_distribution<int>(0, 3)(random_);
        if (pick == 0) return randomBytes(std::uniform_int_distribution<int>(0, 64)(random_));
        if (pick == 1)
            return std::string(std::uniform_int_distribution<int>(0, 9000)(random_), 'x');
        return kShapes[std::uniform_int_distribution<std::size_t>(0,
                                                                  std::size(kShapes) - 1)(random_)];
    }

    int number() { return std::uniform_int_distribution<int>(-5, 5)(random_); }
    float value() { return std::uniform_real_distribution<float>(-1e30f, 1e30f)(random_); }
    unsigned entry() { return std::uniform_int_distribution<unsigned>(0, 16)(random_); }

private:
    std::string randomBytes(int count) {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        for (char& byte : bytes) byte = static_cast<char>(random_() & 0xFF);
        return bytes;
    }

    std::mt19937 random_;
};

// One call of a native entry point, chosen at random. Logging in starts a
// network request, so that one is called rarely.
void callEntryPoint(GarbageTexts& garbage, int round) {
    switch (garbage.entry()) {
        case 0:
            ::setDeviceID(garbage.next());
            break;
        case 1:
            ::setMarket(garbage.next());
            break;
        case 2:
            ::setPackageName(garbage.next());
            break;
        case 3:
            ::setDebugMode(garbage.next());
            break;
        case 4:
            if (round % 50 == 0) ::startLogin(garbage.next());
            break;
        case 5:
            inapp::nativeResultDetails(garbage.number() > 0, garbage.next(), garbage.next(),
                                       garbage.next(), garbage.next(), garbage.next(),
                                       garbage.value());
            break;
        case 6:
            inapp::nativeResultPurchase(garbage.next());
            break;
        case 7:
            ads::Appodeal::nativeStartVideo();
            break;
        case 8:
            ads::Appodeal::nativeFinishedVideo(garbage.number() > 0);
            break;
        case 9:
            ads::Appodeal::nativeNoOffersVideo();
            break;
        case 10:
            ads::Chartboost::nativeStartVideo();
            break;
        case 11:
            ads::Chartboost::nativeFinishedVideo(garbage.number() > 0);
            break;
        case 12:
            ads::Vungle::nativeVungleFinished();
            break;
        case 13:
            ads::Fyber::nativeFinished(garbage.number());
            break;
        case 14:
            ads::Fyber::nativeNoOffers();
            break;
        case 15:
            ads::DeltaDNA::nativeEngageAnswer(garbage.next(), garbage.next());
            break;
        default:
            inapp::nativeResultPurchase(garbage.next());
            break;
    }
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostGarbage, GameRunsOnWhileTheHostSendsGarbage) {
    const fs::path data = scratchFolder("host-garbage") / "profile";
    fs::create_directories(data);
    rt::files().setResourceRoot(rt::testing::builtResources());
    rt::files().setWritablePath(data);
    rt::settings().open(rt::settingsFileIn(data));
    rt::audio().useRecorder();
    auto host =
        std::make_shared<platform::DesktopHost>(platform::DesktopHost::Options{.dataFolder = data});
    platform::setJavaHost(host);

    GameApp app("");
    rt::ApplicationConfig config;
    config.frame = {64, 96};
    config.headless = true;
    std::atomic<int> calls{0};
    const int code = rt::runApplication(
        config,
        [&] {
            if (!app.applicationDidFinishLaunching()) return false;
            host->store().setCatalogue(goldPackCatalogue());
            host->start();
            return true;
        },
        [&](rt::HeadlessBackend& backend) {
            std::atomic<bool> playing{true};
            std::thread garbageHost([&] {
                GarbageTexts garbage(20241223);
                // At a pace a host could keep up: a flood without pause only
                // measures how fast the game's task queue can grow.
                for (int round = 0; playing; ++round, ++calls) {
                    callEntryPoint(garbage, round);
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                }
            });
            HeadlessDriver driver(backend, {}, [&](std::string_view key, std::string_view value) {
                return host->setAnswer(key, value);
            });
            const int result =
                driver.run(parseDriverScript(readText(faultScript("launch_game_shop.txt"))));
            playing = false;
            garbageHost.join();
            return result;
        });
    host->waitIdle();
    rt::audio().shutdown();
    platform::setJavaHost(nullptr);
    // A garbage text may open a message box over the button the script
    // wants next: that ends the script cleanly, which is fine here.
    EXPECT_TRUE(code == 0 || code == 1) << code;
    EXPECT_GT(calls.load(), 100);
}

}  // namespace
