#include "platform/AdsNetworks.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/AdsPlugin.h"
#include "platform/JavaBind.h"
#include "platform/Timers.h"
#include "runtime/SystemUi.h"

namespace ads {
namespace {

constexpr std::string_view kExtensions = "com.vantrel.extensions";
constexpr std::string_view kAppodeal = "com.vantrel.appodeal";
constexpr std::string_view kChartboost = "com.vantrel.chartboost";

void callVoid(std::string_view package, std::string_view className, const char* method) {
    JavaBind(package, className, method, "").call("void");
}

bool callBool(std::string_view package, std::string_view className, const char* method) {
    return JavaBind(package, className, method, "").call("%b");
}

void videoFinished(bool watched) {
    AdsPlugin::shared().onVideoFinihed(watched ? AdsPlugin::Result::Ok : AdsPlugin::Result::Fail,
                                       0);
}

std::atomic<bool> vungleAvailable{false};

struct FyberFlags {
    std::mutex mutex;
    bool started = false;
    bool finished = false;
    bool watched = false;
    bool noOffers = false;
    bool available = false;
};

FyberFlags& fyberFlags() {
    static FyberFlags flags;
    return flags;
}

struct DeltaDNAAnswers {
    std::mutex mutex;
    std::map<std::string, std::string> answers;
};

DeltaDNAAnswers& deltaAnswers() {
    static DeltaDNAAnswers answers;
    return answers;
}

}  // namespace

void AdMob::showInterstitial() {
    callVoid(kExtensions, "AdsPlugin", "showInterstitial");
}
bool AdMob::interstitialAvailable() {
    return callBool(kExtensions, "AdsPlugin", "interstitialAvailabled");
}

void Appodeal::showInterstitial() {
    callVoid(kAppodeal, "mlAppodeal", "showInterstitial");
}
void Appodeal::playAd() {
    callVoid(kAppodeal, "mlAppodeal", "playAd");
}
void Appodeal::nativeStartVideo() {
    AdsPlugin::shared().onVideoStarted();
}
void Appodeal::nativeFinishedVideo(bool watched) {
    videoFinished(watched);
}
void Appodeal::nativeNoOffersVideo() {
    rt::messageBox("No ads available. Please try again later.", "");
}

bool Chartboost::rewardedVideoAvailable() {
    return callBool(kChartboost, "ChartBoost", "rewardedVideoAvailabled");
}
void Chartboost::showRewardedVideo() {
    callVoid(kChartboost, "ChartBoost", "showRewardedVideo");
}
void Chartboost::showInterstitial() {
    callVoid(kChartboost, "ChartBoost", "showInterstitial");
}
void Chartboost::showMoreApps() {
    callVoid(kChartboost, "ChartBoost", "showMoreApps");
}
bool Chartboost::interstitialAvailable() {
    return callBool(kChartboost, "ChartBoost", "interstitialAvailabled");
}
void Chartboost::nativeStartVideo() {
    AdsPlugin::shared().onVideoStarted();
}
void Chartboost::nativeFinishedVideo(bool watched) {
    videoFinished(watched);
}

void Vungle::playAd() {
    vungleAvailable = false;
    callVoid(kExtensions, "Vungle", "playAd");
}
bool Vungle::available() {
    return vungleAvailable;
}
void Vungle::setAvailable(bool available) {
    vungleAvailable = available;
}
void Vungle::nativeVungleStart() {
    AdsPlugin::shared().onVideoStarted();
}
void Vungle::nativeVungleFinished() {
    videoFinished(true);
}
void Vungle::nativeVungleAdUnavailable() {
    vungleAvailable = false;
}
void Vungle::nativeVungleCachedAdAvailable() {}

void Fyber::showInterstitial() {
    callVoid(platform::kHostActivityPackage, "FyberDelegate", "showInterstitial");
}

void Fyber::playAd() {
    platform::scheduleTimer("fyber_relay", 0.0f, &Fyber::relay);
    callVoid(platform::kHostActivityPackage, "FyberDelegate", "playAd");
}

bool Fyber::available() {
    std::lock_guard lock(fyberFlags().mutex);
    return fyberFlags().available;
}

void Fyber::nativeStart() {
    std::lock_guard lock(fyberFlags().mutex);
    fyberFlags().started = true;
    fyberFlags().available = true;
}

void Fyber::nativeFinished(int watched) {
    std::lock_guard lock(fyberFlags().mutex);
    fyberFlags().finished = true;
    fyberFlags().watched = watched != 0;
}

void Fyber::nativeNoOffers() {
    std::lock_guard lock(fyberFlags().mutex);
    fyberFlags().noOffers = true;
    fyberFlags().available = false;
}

bool Fyber::relay() {
    bool noOffers, started, finished, watched;
    {
        FyberFlags& flags = fyberFlags();
        std::lock_guard lock(flags.mutex);
        noOffers = std::exchange(flags.noOffers, false);
        started = std::exchange(flags.started, false);
        finished = std::exchange(flags.finished, false);
        watched = flags.watched;
    }
    AdsPlugin& plugin = AdsPlugin::shared();
    if (noOffers) plugin.onVideoNoOffers();
    if (started) plugin.onVideoStarted();
    if (finished) videoFinished(watched);
    return finished;
}

void DeltaDNA::requestEngaged(const std::string& decisionPoint) {
    JavaBind(kExtensions, "DeltaDNA", "requestEngaged", "%s").call("void", decisionPoint);
}

void DeltaDNA::nativeEngageAnswer(std::string_view name, std::string_view value) {
    std::lock_guard lock(deltaAnswers().mutex);
    deltaAnswers().answers[std::string(name)] = value;
}

std::map<std::string, std::string> DeltaDNA::answers() {
    std::lock_guard lock(deltaAnswers().mutex);
    return deltaAnswers().answers;
}

}  // namespace ads
