#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The one way screens reach advertising and the host's consent and notice
// pages. Requests go straight to the host activity; video notices arrive
// on the host's thread, wait in a locked queue and reach observers on the
// main thread when `deliverEvents` runs (every second, by the scheduler).
class AdsPlugin {
public:
    enum class Type : std::int32_t {
        Interstitial = 0,
        RewardVideo = 1,
        OfferWall = 2,
        Statistic = 3
    };
    enum class Service : std::int32_t {
        None = 0,
        AdMob = 1,
        Chartboost = 2,
        Vungle = 3,
        Flurry = 4,
        Supersonic = 5,
        Fyber = 6,
        DeltaDNA = 7,
        Ogury = 8,
        Appodeal = 9,
        ChartboostAdmob = 10,
        TelecomPay = 11,
    };
    enum class Result : std::int32_t { Ok = 0, Fail = 1 };
    enum class Event : std::int32_t { VideoSucceeded = 0, VideoFailed = 1, VideoStarted = 2 };

    using ServicesTable = std::map<Type, std::vector<Service>>;

    // The process-wide plugin; its first use schedules `deliverEvents`.
    static AdsPlugin& shared();
    // A plugin of its own, without timer (tests).
    AdsPlugin() = default;

    // Host requests.
    void showBanner();
    void hideBanner();
    void showVideo();
    void showInterstitialBanner();
    void showMoreApp();
    void exitGame();
    void isTimeOut();
    void openUserPrivacy();
    void openUserAgreement();
    void privacy();
    void agreement();
    void jindu();
    void beian();

    // The services table, filled at launch from the configuration.
    void use(Type type, Service service);
    void use(Type type, std::string_view serviceText);
    static Service strToService(std::string_view text);
    ServicesTable services() const;
    // Asks the rewarded-video services in order; the first yes wins.
    bool isRewardVideoAvailable() const;

    // Video notices, from the host's thread.
    void onVideoStarted();
    void onVideoFinihed(Result result, int ignored);
    // Shows the language table's "novideoads_now" at once (on the calling
    // thread), then reports a failed video.
    void onVideoNoOffers();

    // Hands the queued notices, oldest first, to the observers.
    void deliverEvents();

    void addVideoStartObserver(int key, std::function<void()> observer);
    void addVideoResultObserver(int key, std::function<void(bool watched)> observer);
    void removeVideoStartObserver(int key);
    void removeVideoResultObserver(int key);
    void setVideoStartSuspended(bool suspended);
    void setVideoResultSuspended(bool suspended);

private:
    void queue(Event event);

    mutable std::mutex mutex_;
    std::deque<Event> events_;

    bool videoStartSuspended_ = false;
    std::map<int, std::function<void()>> videoStartObservers_;
    bool videoResultSuspended_ = false;
    std::map<int, std::function<void(bool)>> videoResultObservers_;

    ServicesTable services_;
};

// Launch wiring of the services table: statistics, offer wall, then the
// three configured services (empty texts name none).
void linkAdsPlugins(AdsPlugin& plugin, std::string_view interstitial, std::string_view rewardVideo,
                    std::string_view offerWall);
