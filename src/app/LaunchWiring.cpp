#include "app/LaunchWiring.h"

#include "app/Config.h"
#include "platform/AdsPlugin.h"
#include "platform/DebugIDs.h"
#include "platform/HostFeatureReport.h"
#include "platform/Inapp.h"
#include "shops/ChessShopLayer.h"
#include "ui/HostFeatures.h"
#include "ui/ValueText.h"

void wireDeviceAsTestDevice() {
    addTestDevice(getDeviceID());
}

void wireAdvertising(const Config& config) {
    linkAdsPlugins(AdsPlugin::shared(), config.get("adsTypeInterstitial"),
                   config.get("adsTypeRewardVideo"), config.get("adsTypeOfferWall"));
}

void wireHostFeatures() {
    setHostFeatureCheck(&platform::hostReportsFeature);
}

void wireStorePurchases() {
    inapp::setEnabledCheck([] { return strToBool(Config::shared().get("useInapps")); });
    inapp::setCallbackPurchase(&ChessShopLayer::purchaseResult);
}

std::vector<std::string> launchProductIds(const Config& config) {
    std::vector<std::string> ids;
    for (const char* key : {"inappFuel1", "inappGear1", "inappGear2", "inappGear3", "inappGold0",
                            "inappGold1", "inappGold2", "inappGold3", "inappGold4", "inappGold5"})
        ids.push_back(config.get(key));
    const int heroes = strToInt(config.get("heroesCount"));
    for (int i = 1; i <= heroes; ++i)
        ids.push_back(config.get("inappPackage") + "hero" + std::to_string(i));
    ids.push_back(config.get("inappAllHeroes"));
    ids.push_back(config.get("inappPackHeroes1"));
    return ids;
}

void requestLaunchDetails(const Config& config) {
    for (const std::string& id : launchProductIds(config))
        inapp::details(id, [](inapp::SkuDetails) {});
}
