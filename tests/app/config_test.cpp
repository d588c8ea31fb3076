#include "app/Config.h"

#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TestPaths.h"
#include "app/ConfigDefaults.h"
#include "runtime/Files.h"
#include "ui/Macros.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::files().setResourceRoot(testPaths::appFixtures());
        rt::files().setSearchPaths({""});
    }
};

// Config's constructor is open to the tests so each one starts empty.
struct FreshConfig : Config {};

TEST_F(ConfigTest, FileValuesWinOverDefaultsAndAndroidOverRoot) {
    FreshConfig config;
    config.load("ini/config.xml");
    applyConfiguration(config, "desktop");

    EXPECT_EQ(config.get("useAds"), "no");  // not the default "yes", nor the ios override
    EXPECT_EQ(config.get("gameServerURL"), "https://android.example.invalid/api/");
    EXPECT_EQ(config.get("useInapps"), "yes");
    EXPECT_EQ(config.get("inappGold3"), "gold3");
    EXPECT_EQ(config.get("inappPackage"), "com.example.");
    EXPECT_EQ(config.get("SmartSceneOpacityBackLayer"), "204");
    EXPECT_EQ(config.get("heroesAvailabled"), "");
    EXPECT_EQ(config.get("no such key"), "");
}

TEST_F(ConfigTest, MarketDecidesTheMoreButton) {
    struct Case {
        const char* market;
        const char* hideMoreButton;
    } cases[] = {{"telecom", "no"}, {"desktop", "yes"}, {"", "yes"}};
    for (const Case& c : cases) {
        FreshConfig config;
        applyConfiguration(config, c.market);
        EXPECT_EQ(config.get("hideMoreButton"), c.hideMoreButton) << c.market;
        EXPECT_EQ(config.get("useCustomBackGame"), "yes");
    }
}

TEST_F(ConfigTest, EveryValueBecomesAMacro) {
    FreshConfig config;
    config.load("ini/config.xml");
    applyConfiguration(config, "desktop");
    EXPECT_EQ(xmlLoader::macros::parse("x##speedRate##x"), "x2x");
    EXPECT_EQ(xmlLoader::macros::get("useAds"), "no");
    EXPECT_EQ(xmlLoader::macros::get("icon_paid_version"), "icons/orvellepremium.png");
}

TEST_F(ConfigTest, SoundMacrosComeFromTheSoundFile) {
    FreshConfig config;
    applyConfiguration(config, "desktop");
    loadSoundMacros(config);
    EXPECT_EQ(xmlLoader::macros::parse("##music_mainmenu##"), "audio/music/main.mp3");
    EXPECT_EQ(xmlLoader::macros::get("music_map"), "audio/music/map.mp3");
    EXPECT_EQ(xmlLoader::macros::get("NOUSE_HEROROOM"), "yes");
    EXPECT_EQ(xmlLoader::macros::get("PLATFORM_MOBILE"), "yes");
}

TEST_F(ConfigTest, MissingOrDamagedFileLeavesOnlyDefaults) {
    for (const char* path : {"ini/absent.xml", "ini/damaged.xml"}) {
        FreshConfig config;
        const rt::testing::LogCapture log;
        config.load(path);
        applyConfiguration(config, "desktop");
        EXPECT_EQ(config.get("useAds"), "yes") << path;
        EXPECT_EQ(log.countContaining(std::string(path) + ": "), 1u) << path << " not logged";
    }
}

}  // namespace
