#include "platform/AdsPlugin.h"

#include "platform/AdsNetworks.h"
#include "platform/JavaBind.h"
#include "platform/Timers.h"
#include "runtime/Log.h"
#include "runtime/SystemUi.h"
#include "runtime/TaskQueue.h"
#include "ui/Language.h"

namespace {

void callHostActivity(const char* method) {
    JavaBind(platform::kHostActivityPackage, "AppActivity", method, "").call("void");
}

}  // namespace

AdsPlugin& AdsPlugin::shared() {
    static AdsPlugin instance;
    // The first use may come from the host's thread; timers belong to the
    // main thread.
    static const bool scheduled = [] {
        rt::mainThreadQueue().post([] {
            platform::scheduleTimer("adsplugin_updater", 1.0f, [] {
                AdsPlugin::shared().deliverEvents();
                return false;
            });
        });
        return true;
    }();
    (void)scheduled;
    return instance;
}

void AdsPlugin::showBanner() {
    callHostActivity("showBanner");
}
void AdsPlugin::hideBanner() {
    callHostActivity("hideBanner");
}
void AdsPlugin::showVideo() {
    callHostActivity("showVideo");
}
void AdsPlugin::showInterstitialBanner() {
    callHostActivity("showInstl");
}
void AdsPlugin::exitGame() {
    callHostActivity("exitGame");
}
void AdsPlugin::isTimeOut() {
    callHostActivity("isTimeOut");
}
void AdsPlugin::openUserPrivacy() {
    callHostActivity("openUserPrivacy");
}
void AdsPlugin::openUserAgreement() {
    callHostActivity("openUserAgreement");
}
void AdsPlugin::privacy() {
    callHostActivity("privacy");
}
void AdsPlugin::agreement() {
    callHostActivity("agreement");
}
void AdsPlugin::jindu() {
    callHostActivity("jindu");
}
void AdsPlugin::beian() {
    callHostActivity("beian");
}

void AdsPlugin::showMoreApp() {
    rt::log("AdsPlugin: show more apps");
    callHostActivity("showMoreApp");
}

void AdsPlugin::use(Type type, Service service) {
    std::lock_guard lock(mutex_);
    services_[type].push_back(service);
}

void AdsPlugin::use(Type type, std::string_view serviceText) {
    const Service service = strToService(serviceText);
    if (service == Service::ChartboostAdmob && type == Type::Interstitial) {
        use(type, Service::Chartboost);
        use(type, Service::AdMob);
    } else {
        use(type, service);
    }
}

AdsPlugin::Service AdsPlugin::strToService(std::string_view text) {
    static const std::map<std::string_view, Service> names = {
        {"admob", Service::AdMob},
        {"chartboost", Service::Chartboost},
        {"vungle", Service::Vungle},
        {"supersonic", Service::Supersonic},
        {"fyber", Service::Fyber},
        {"deltaDNA", Service::DeltaDNA},
        {"ogury", Service::Ogury},
        {"appodeal", Service::Appodeal},
        {"chartboostAdmob", Service::ChartboostAdmob},
        {"telecomPay", Service::TelecomPay},
    };
    const auto found = names.find(text);
    return found == names.end() ? Service::None : found->second;
}

AdsPlugin::ServicesTable AdsPlugin::services() const {
    std::lock_guard lock(mutex_);
    return services_;
}

bool AdsPlugin::isRewardVideoAvailable() const {
    const ServicesTable table = services();
    const auto list = table.find(Type::RewardVideo);
    if (list == table.end()) return false;
    for (Service service : list->second) {
        bool available = false;
        switch (service) {
            case Service::Chartboost:
                available = ads::Chartboost::rewardedVideoAvailable();
                break;
            case Service::Vungle:
            case Service::DeltaDNA:
                available = ads::Vungle::available();
                break;
            case Service::Fyber:
                available = ads::Fyber::available();
                break;
            case Service::Appodeal:
                available = ads::Appodeal::videoAvailable();
                break;
            default:
                break;
        }
        if (available) return true;
    }
    return false;
}

void AdsPlugin::queue(Event event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

void AdsPlugin::onVideoStarted() {
    queue(Event::VideoStarted);
}

void AdsPlugin::onVideoFinihed(Result result, int) {
    queue(result == Result::Ok ? Event::VideoSucceeded : Event::VideoFailed);
}

void AdsPlugin::onVideoNoOffers() {
    rt::messageBox(Language::shared().string("novideoads_now"), "");
    onVideoFinihed(Result::Fail, 0);
}

void AdsPlugin::deliverEvents() {
    // The queue is taken whole under the lock and delivered outside it, so
    // that an observer may itself report a notice without deadlocking.
    std::deque<Event> pending;
    {
        std::lock_guard lock(mutex_);
        pending.swap(events_);
    }
    for (Event event : pending) {
        if (event == Event::VideoStarted) {
            if (videoStartSuspended_) continue;
            for (const auto& [key, observer] : videoStartObservers_) observer();
        } else {
            if (videoResultSuspended_) continue;
            const bool watched = event == Event::VideoSucceeded;
            for (const auto& [key, observer] : videoResultObservers_) observer(watched);
        }
    }
}

void AdsPlugin::addVideoStartObserver(int key, std::function<void()> observer) {
    videoStartObservers_[key] = std::move(observer);
}

void AdsPlugin::addVideoResultObserver(int key, std::function<void(bool)> observer) {
    videoResultObservers_[key] = std::move(observer);
}

void AdsPlugin::removeVideoStartObserver(int key) {
    videoStartObservers_.erase(key);
}
void AdsPlugin::removeVideoResultObserver(int key) {
    videoResultObservers_.erase(key);
}
void AdsPlugin::setVideoStartSuspended(bool suspended) {
    videoStartSuspended_ = suspended;
}
void AdsPlugin::setVideoResultSuspended(bool suspended) {
    videoResultSuspended_ = suspended;
}

void linkAdsPlugins(AdsPlugin& plugin, std::string_view interstitial, std::string_view rewardVideo,
                    std::string_view offerWall) {
    plugin.use(AdsPlugin::Type::Statistic, AdsPlugin::Service::Flurry);
    plugin.use(AdsPlugin::Type::OfferWall, AdsPlugin::Service::Supersonic);
    plugin.use(AdsPlugin::Type::Interstitial, interstitial);
    plugin.use(AdsPlugin::Type::RewardVideo, rewardVideo);
    plugin.use(AdsPlugin::Type::OfferWall, offerWall);
}
