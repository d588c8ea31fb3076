#include "screens/Interstitial.h"

#include "game/GameManager.h"
#include "platform/AdsPlugin.h"
#include "platform/Markets.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Node.h"
#include "ui/Macros.h"
#include "ui/ValueText.h"

std::string configValue(const std::string& key) {
    const std::string reference = "##" + key + "##";
    const std::string value = xmlLoader::macros::parse(reference);
    // An unknown macro leaves its bare name: the key is not configured.
    return value == key ? std::string() : value;
}

float interstitialWait() {
    return getMarketID() == "oppo" ? 0.0f : 0.7f;
}

void checkInterstitial() {
    if (!strToBool(configValue("useAds"))) return;
    const int games = GameManager::shared().getGameTimes();
    if (games >= kMobInitTimes && games % kMobInterTimes == 0) {
        AdsPlugin::shared().showInterstitialBanner();
    }
}

void scheduleInterstitialCheck(rt::Node* node) {
    node->runAction(rt::Sequence::create(
        {rt::DelayTime::create(interstitialWait()), rt::CallFunc::create(checkInterstitial)}));
}
