#include "platform/DesktopHost.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <random>

#include "platform/AdsNetworks.h"
#include "platform/DebugIDs.h"
#include "platform/Inapp.h"
#include "platform/Markets.h"
#include "platform/PurchaseConfirmBox.h"
#include "platform/StateFile.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/SystemUi.h"

namespace platform {
namespace {

constexpr std::string_view kIdentityHeader = "desktop-host 1";
constexpr std::string_view kDeviceRecord = "device-id ";
constexpr std::string_view kUserRecord = "user-name ";
constexpr const char* kDefaultUserName = "Player";

bool isDeviceId(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isUserName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

std::string newDeviceId() {
    std::random_device device;
    std::string id;
    static constexpr char digits[] = "0123456789abcdef";
    while (id.size() < 32) {
        const unsigned int bits = device();
        for (int shift = 0; shift < 32 && id.size() < 32; shift += 4) {
            id += digits[(bits >> shift) & 0xF];
        }
    }
    return id;
}

std::string stringArg(std::span<const JavaArg> args) {
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return text ? *text : std::string();
}

}  // namespace

DesktopHost::DesktopHost(Options options)
    : dataFolder_(options.dataFolder.empty() ? rt::files().writablePath() : options.dataFolder),
      debugMode_(std::move(options.debugMode)),
      market_(std::move(options.market)),
      packageName_(std::move(options.packageName)),
      pageAddress_(std::move(options.pageAddress)),
      lackedFeatures_(std::move(options.lackedFeatures)),
      videoAnswer_(std::move(options.videoAnswer)),
      store_(dataFolder_ / "sandbox_store.txt") {
    if (options.askBuyer) store_.setConfirmer(askToConfirmPurchase);
    loadIdentity();
    registerActivity();
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::loadIdentity() {
    const std::filesystem::path file = dataFolder_ / "desktop_host.txt";
    const std::optional<std::vector<std::string>> lines = StateFile::read(file, kIdentityHeader);
    bool damaged = !lines;
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        if (line.starts_with(kDeviceRecord) && isDeviceId(line.substr(kDeviceRecord.size()))) {
            deviceId_ = line.substr(kDeviceRecord.size());
        } else if (line.starts_with(kUserRecord) && isUserName(line.substr(kUserRecord.size()))) {
            userName_ = line.substr(kUserRecord.size());
        } else {
            damaged = true;
        }
    }
    if (damaged) {
        StateFile::moveAside(file, "desktop host");
        deviceId_.clear();
        userName_.clear();
    }
    if (!deviceId_.empty() && !userName_.empty()) return;
    if (deviceId_.empty()) deviceId_ = newDeviceId();
    if (userName_.empty()) userName_ = kDefaultUserName;
    StateFile::write(
        file, kIdentityHeader,
        {std::string(kDeviceRecord) + deviceId_, std::string(kUserRecord) + userName_});
}

void DesktopHost::registerActivity() {
    const std::string activity = hostActivityClassPath();
    const auto action = [this, &activity](const char* name, std::function<void()> body) {
        registerMethod(activity, name, "()V", [body = std::move(body)](auto) {
            body();
            return false;
        });
    };
    registerMethod(activity, "purchase", "(Ljava/lang/String;)V", [this](auto args) {
        store_.purchase(stringArg(args));
        return false;
    });
    registerMethod(activity, "consume", "(Ljava/lang/String;)V", [this](auto args) {
        store_.consume(stringArg(args));
        return false;
    });
    registerMethod(activity, "canPlayGame", "()Z", [this](auto) { return canPlay_.load(); });
    registerMethod(activity, "lacksFeature", "(Ljava/lang/String;)Z",
                   [this](auto args) { return lackedFeatures_.contains(stringArg(args)); });
    action("showVideo", [this] {
        std::string answer;
        {
            std::lock_guard lock(mutex_);
            answer = videoAnswer_;
        }
        thread_.post([answer] { playVideo(answer); });
    });
    action("showBanner", [] { rt::log("desktop host: banner shown"); });
    action("hideBanner", [] { rt::log("desktop host: banner hidden"); });
    action("showInstl", [] { rt::log("desktop host: interstitial shown"); });
    action("showMoreApp", [] { rt::log("desktop host: more games shown"); });
    action("isTimeOut", [] { rt::log("desktop host: no play-time limit"); });
    action("openUserPrivacy", [this] { openPage("privacy.html"); });
    action("privacy", [this] { openPage("privacy.html"); });
    action("openUserAgreement", [this] { openPage("agreement.html"); });
    action("agreement", [this] { openPage("agreement.html"); });
    action("beian", [this] { openPage("notice.html"); });
    action("jindu", [this] { openPage("report.html"); });
    // Called on the main thread, like every host request.
    action("exitGame", [this] {
        auto quit = [] {
            rt::log("desktop host: exit");
            rt::director().end();
        };
        if (exitQuestion_) {
            exitQuestion_(quit);
        } else {
            quit();
        }
    });
}

void DesktopHost::start() {
    thread_.post([this] {
        setDeviceID(deviceId_);
        setMarket(market_);
        setPackageName(packageName_);
        setDebugMode(debugMode_);
        startLogin(userJson());
        for (const StoreProduct& product : store_.catalogue()) {
            inapp::nativeResultDetails(true, product.priceText, product.productId,
                                       product.amountText, "", product.currency,
                                       product.priceValue);
        }
        store_.start();
    });
}

std::string DesktopHost::userJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("userId");
    const std::string userId = "desktop-" + deviceId_;
    writer.String(userId.c_str());
    writer.Key("userName");
    writer.String(userName_.c_str());
    writer.EndObject();
    return buffer.GetString();
}

bool DesktopHost::setAnswer(std::string_view key, std::string_view value) {
    if (key == "canPlayGame") {
        if (value != "true" && value != "false") return false;
        canPlay_ = value == "true";
        return true;
    }
    if (key == "purchase") return store_.setScriptedAnswer(std::string(value));
    if (key == "video") {
        if (value != "ok" && value != "failed" && value != "none") return false;
        std::lock_guard lock(mutex_);
        videoAnswer_ = value;
        return true;
    }
    return false;
}

void DesktopHost::playVideo(const std::string& answer) {
    rt::log("desktop host: video %s", answer.c_str());
    if (answer == "none") {
        ads::Appodeal::nativeNoOffersVideo();
        return;
    }
    ads::Appodeal::nativeStartVideo();
    ads::Appodeal::nativeFinishedVideo(answer == "ok");
}

void DesktopHost::openPage(const char* file) {
    // Through the search paths, so that a language folder may hold its own.
    const std::string page = rt::files().fullPathFor(std::string("host/") + file);
    if (page.empty()) {
        rt::log("desktop host: page %s is missing", file);
        return;
    }
    const std::string url = pageAddress_
                                ? pageAddress_(file)
                                : "file://" + std::filesystem::absolute(page).generic_string();
    if (!rt::openUrl(url)) rt::log("desktop host: could not open %s", url.c_str());
}

void DesktopHost::waitIdle() {
    thread_.waitIdle();
    store_.waitIdle();
    thread_.waitIdle();
}

}  // namespace platform
