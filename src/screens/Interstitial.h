#pragma once

#include <string>

namespace rt {
class Node;
}

// An interstitial advert follows a result or an about dialog once every
// kMobInterTimes games, from the kMobInitTimes-th game on.
constexpr int kMobInitTimes = 0;
constexpr int kMobInterTimes = 3;

// The wait before the check: none on the "oppo" market, 0.7 s elsewhere.
float interstitialWait();
// Shows the advert when "useAds" is on and the game count is due.
void checkInterstitial();
// Runs the wait and then the check as an action of `node`.
void scheduleInterstitialCheck(rt::Node* node);

// A configuration value: the launch copies every one into the layout macros.
std::string configValue(const std::string& key);
