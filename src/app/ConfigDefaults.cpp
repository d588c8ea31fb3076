#include "app/ConfigDefaults.h"

#include <utility>

#include "app/Config.h"
#include "ui/Macros.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace {

using Default = std::pair<const char*, const char*>;

// In the order they are set; the two market-dependent keys follow "desertBuild".
constexpr Default kDefaultsBeforeMarket[] = {
    {"useInapps", "yes"},
    {"useFuel", "yes"},
    {"useFreeFuel", "yes"},
    {"useFreeGold", "yes"},
    {"freeGoldAsVideo", "no"},
    {"useStarsForUnlock", "no"},
    {"useBoughtLevelScoresOnEveryLevel", "yes"},
    {"useBoughtLevelScoresOnlyRestartLevel", "no"},
    {"useAds", "yes"},
    {"useLeaderboards", "no"},
    {"useEula", "no"},
    {"useUsersGift", "no"},
    {"useRateSpeedButton", "no"},
    {"speedRate", "2"},
    {"useDailyReward", "no"},
    {"hideMainLogo", "no"},
    {"desertBuild", "yes"},
};

constexpr Default kDefaultsAfterMarket[] = {
    {"useRateMe", "yes"},
    {"useLinkToPaidVersion", "no"},
    {"useRestoreButton", "no"},
    {"useStatistic", "no"},
    {"levelMapSize", "1024x768"},
    {"resourceGameSceneFolder", "images/gamescene/"},
    {"resourceHeroRoomFolder", "images/heroroom/"},
    {"iconForPaidGame", "icons/orvellepremium.png"},
    {"designresolution", "default"},
    {"launchversion", "1"},
    {"shopversion", "1"},
    {"lab_usepopup", "no"},
    {"SmartSceneOpacityBackLayer", "204"},
    {"towerparameter_maxvalue", "10"},
    {"blockHeroesBeforeFirstWave", "no"},
    {"showAdInPause", "no"},
    {"multipleActiveSkills", "no"},
    {"levelForLaunchPromo", "5"},
    {"launchPromoAfterHeroroom", "no"},
    {"useFreeCoinsButton", "yes"},
    {"useDialogs", "no"},
    {"useHeroRoom", "no"},
    {"inappPackage", ""},
    {"inappGold1", "gold1"},
    {"inappGold2", "gold2"},
    {"inappGold3", "gold3"},
    {"inappGold4", "gold4"},
    {"inappGold5", "gold5"},
    {"inappGear1", "gear1"},
    {"inappGear2", "gear2"},
    {"inappGear3", "gear3"},
    {"inappGear4", "gear4"},
    {"inappGear5", "gear5"},
    {"inappFuel1", "fuel1"},
    {"inappFuel2", "fuel2"},
    {"inappFuel3", "fuel3"},
    {"inappFuel4", "fuel4"},
    {"inappFuel5", "fuel5"},
    {"inappTicket1", "ticket1"},
    {"inappTicket2", "ticket2"},
    {"inappTicket3", "ticket3"},
    {"inappTicket4", "ticket4"},
    {"inappTicket5", "ticket5"},
    {"hero2", "hero2"},
    {"hero3", "hero3"},
    {"inappPackHeroes1", "packhero1"},
    {"inappAllHeroes", "allheroes"},
    {"heroesCountSelectMin", "1"},
};

void setDefaults(Config& config, const Default* first, const Default* last) {
    for (; first != last; ++first) config.setDefaultValue(first->first, first->second);
}

}  // namespace

void applyConfiguration(Config& config, const std::string& marketId) {
    setDefaults(config, std::begin(kDefaultsBeforeMarket), std::end(kDefaultsBeforeMarket));
    config.setDefaultValue("hideMoreButton", marketId == "telecom" ? "no" : "yes");
    config.setDefaultValue("useCustomBackGame", "yes");
    setDefaults(config, std::begin(kDefaultsAfterMarket), std::end(kDefaultsAfterMarket));
    config.setDefaultValue("heroesAvailabled", config.get("heroesCount"));
    xmlLoader::macros::set("icon_paid_version", config.get("iconForPaidGame"));
    for (const auto& [key, value] : config.values()) xmlLoader::macros::set(key, value);
}

void loadSoundMacros(const Config& config) {
    xmlLoader::macros::set("sound_dir", "audio/sound/");
    xmlLoader::macros::set("sound_ext", ".mp3");
    xmlLoader::macros::set("music_dir", "audio/music/");
    xmlLoader::macros::set("music_ext", ".mp3");
    ParamCollection sounds;
    xmlLoader::load_paramcollection(sounds, "ini/sounds.xml");
    for (const auto& [name, value] : sounds) xmlLoader::macros::set(name, value);
    xmlLoader::macros::set("PLATFORM_MOBILE", "yes");
    xmlLoader::macros::set("USE_HEROROOM", "no");
    xmlLoader::macros::set("NOUSE_HEROROOM", strToBool(config.get("useHeroRoom")) ? "no" : "yes");
}
