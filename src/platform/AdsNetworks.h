#pragma once

#include <map>
#include <string>
#include <string_view>

// Thin wrappers over the advertising plug-in classes of the host's Java
// side. The native* functions are what those classes call (on the host's
// thread); they feed the ads plugin's queue.
namespace ads {

struct AdMob {
    static void showInterstitial();
    static bool interstitialAvailable();
};

struct Appodeal {
    static void showInterstitial();
    static void playAd();
    static bool videoAvailable() { return true; }

    static void nativeStartVideo();
    static void nativeFinishedVideo(bool watched);
    static void nativeNoOffersVideo();
};

struct Chartboost {
    static bool rewardedVideoAvailable();
    static void showRewardedVideo();
    static void showInterstitial();
    static void showMoreApps();
    static bool interstitialAvailable();

    static void nativeStartVideo();
    static void nativeFinishedVideo(bool watched);
};

struct Vungle {
    static void playAd();
    // Cleared by an unavailable notice and by playing an ad.
    static bool available();
    static void setAvailable(bool available);

    static void nativeVungleStart();
    static void nativeVungleFinished();
    static void nativeVungleAdUnavailable();
    static void nativeVungleCachedAdAvailable();
};

// Fyber's notices only set flags; `relay`, run by the scheduler after
// `playAd`, turns them into ads plugin notices.
struct Fyber {
    static void showInterstitial();
    static void playAd();
    static bool available();

    static void nativeStart();
    static void nativeFinished(int watched);
    static void nativeNoOffers();

    // Returns true once a finish was relayed: the relay then stops.
    static bool relay();
};

struct DeltaDNA {
    static void requestEngaged(const std::string& decisionPoint);
    static void nativeEngageAnswer(std::string_view name, std::string_view value);
    static std::map<std::string, std::string> answers();
};

}  // namespace ads
