#include "app/LaunchWiring.h"

#include "app/Config.h"
#include "platform/AdsPlugin.h"
#include "platform/DebugIDs.h"
#include "platform/Inapp.h"
#include "ui/ValueText.h"

void wireDeviceAsTestDevice() { addTestDevice(getDeviceID()); }

void wireAdvertising(const Config& config) {
    AdsPlugin& ads = AdsPlugin::shared();
    ads.use(AdsPlugin::Type::Statistic, AdsPlugin::Service::Flurry);
    ads.use(AdsPlugin::Type::OfferWall, AdsPlugin::Service::Supersonic);
    ads.use(AdsPlugin::Type::Interstitial, config.get("adsTypeInterstitial"));
    ads.use(AdsPlugin::Type::RewardVideo, config.get("adsTypeRewardVideo"));
    ads.use(AdsPlugin::Type::OfferWall, config.get("adsTypeOfferWall"));
}

std::vector<std::string> launchProductIds(const Config& config) {
    std::vector<std::string> ids;
    for (const char* key : {"inappFuel1", "inappGear1", "inappGear2", "inappGear3", "inappGold0", "inappGold1",
                            "inappGold2", "inappGold3", "inappGold4", "inappGold5"})
        ids.push_back(config.get(key));
    const int heroes = strToInt(config.get("heroesCount"));
    for (int i = 1; i <= heroes; ++i) ids.push_back(config.get("inappPackage") + "hero" + std::to_string(i));
    ids.push_back(config.get("inappAllHeroes"));
    ids.push_back(config.get("inappPackHeroes1"));
    return ids;
}

void requestLaunchDetails(const Config& config) {
    for (const std::string& id : launchProductIds(config)) inapp::details(id, [](inapp::SkuDetails) {});
}
