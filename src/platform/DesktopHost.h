#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/RegisteredHost.h"
#include "platform/SandboxStore.h"
#include "platform/WorkerThread.h"

namespace platform {

// The host's part on a desktop, registered under the host activity's class
// path, names and signatures: play is allowed, purchases go to the sandbox
// store, advertisements are logged, videos play at once through one
// network's entry points, the notice pages are bundled HTML opened in the
// browser, and exitGame ends the program. At start-up it reports device, market, package, debug
// mode and user from its own thread, as a phone's host does.
class DesktopHost : public RegisteredHost {
public:
    static constexpr std::string_view kMarket = "desktop";
    static constexpr std::string_view kPackageName = "com.vantrel.orvellepro.desktop";

    struct Options {
        // The game's data folder; empty: the file service's writable folder.
        std::filesystem::path dataFolder;
        std::string debugMode = "release";
        // The player confirms each purchase in the game's own question
        // (askToConfirmPurchase); otherwise the scripted answer holds.
        bool askBuyer = false;
        // What it reports as market and package, the answer of the video
        // network at start ("none": no offers) and where its notice pages
        // open (empty: the bundled file in the system's browser). The page
        // build sets its own.
        std::string market = std::string(kMarket);
        std::string packageName = std::string(kPackageName);
        std::string videoAnswer = "ok";
        std::function<std::string(const std::string& file)> pageAddress{};
        // The buttons it has nothing behind ("lacksFeature"): no video is
        // ever served, there are no other games to show and nothing to share
        // with, so the game hides them.
        std::set<std::string> lackedFeatures{"video", "moreGames", "share"};
    };

    explicit DesktopHost(Options options);
    ~DesktopHost() override;

    // Reports what a host reports at start-up, then the products' details,
    // then the unconsumed purchases as restored: call it once the purchase
    // callback is installed, or the restored purchases find nobody.
    void start();

    // A scripted answer: "canPlayGame" true|false; "purchase" ok|canceled|
    // failed|none; "video" ok|failed|none. False for an unknown key or value.
    bool setAnswer(std::string_view key, std::string_view value);

    // Asks the player before "exitGame" ends the program, handed the way to
    // end it (the game shows its own question); without one it ends at once.
    // Set before the game runs.
    using ExitQuestion = std::function<void(std::function<void()> quit)>;
    void setExitQuestion(ExitQuestion ask) { exitQuestion_ = std::move(ask); }

    SandboxStore& store() { return store_; }
    std::string deviceId() const { return deviceId_; }
    std::string userName() const { return userName_; }

    // Blocks until the host's and the store's threads have nothing to do.
    void waitIdle();

private:
    void registerActivity();
    void loadIdentity();
    void openPage(const char* file);
    static void playVideo(const std::string& answer);
    std::string userJson() const;

    const std::filesystem::path dataFolder_;
    const std::string debugMode_;
    const std::string market_;
    const std::string packageName_;
    const std::function<std::string(const std::string& file)> pageAddress_;
    const std::set<std::string> lackedFeatures_;
    std::string deviceId_;
    std::string userName_;
    std::atomic<bool> canPlay_{true};
    std::mutex mutex_;
    std::string videoAnswer_;
    ExitQuestion exitQuestion_;
    SandboxStore store_;
    WorkerThread thread_{"xq-host"};
};

}  // namespace platform
