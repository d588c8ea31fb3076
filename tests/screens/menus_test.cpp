#include "ScreensTestSupport.h"
#include "game/Game.h"
#include "game/ScoreTable.h"
#include "online/UserGifts.h"
#include "runtime/Menu.h"
#include "screens/GameGS.h"
#include "screens/MainGS.h"
#include "screens/MapGS.h"
#include "screens/SplashScene.h"
#include "shops/ChessScoreShop.h"
#include "ui/AboutLayer.h"
#include "ui/AudioEngine.h"

namespace {

class MapTest : public ScreensTest {
protected:
    MapGS* open(int gameType) {
        profile.gameType = gameType;
        run(MapGS::scene());
        return top<MapGS>();
    }
    bool shown(const std::string& path) const {
        rt::MenuItem* button = item(path);
        return button && button->isVisible();
    }
    bool enabled(const std::string& path) const {
        rt::MenuItem* button = item(path);
        return button && button->isEnabled();
    }
};

struct LockCase {
    int score;
    bool medium, senior, super;
};

TEST_F(MapTest, LevelsOpenWithTheScoreEveryFrame) {
    open(kGameTypeFull);
    const LockCase cases[] = {
        {1999, false, false, false}, {2000, true, false, false}, {3999, true, false, false},
        {4000, true, true, false},   {7999, true, true, false},  {8000, true, true, true},
        {0, false, false, false},
    };
    for (const LockCase& c : cases) {
        profile.addScore(c.score - profile.getScore());
        backend->frame();
        EXPECT_TRUE(enabled("menu/primary")) << c.score;
        EXPECT_EQ(enabled("menu/medium"), c.medium) << c.score;
        EXPECT_EQ(enabled("menu/senior"), c.senior) << c.score;
        EXPECT_EQ(enabled("menu/super"), c.super) << c.score;
    }
}

TEST_F(MapTest, ShopButtonOpensTheScoreShopOverTheMap) {
    open(kGameTypeFull);
    press("menu/shop");
    EXPECT_NE(top<ChessScoreShop>(), nullptr);
    EXPECT_EQ(layerCount(), 2u);
}

TEST_F(MapTest, FullTypeShowsTheEngineLevelsOnly) {
    open(kGameTypeFull);
    for (const char* path :
         {"menu/primary", "menu/medium", "menu/senior", "menu/super", "menu/back2", "menu/shop"})
        EXPECT_TRUE(shown(path)) << path;
    for (const char* path :
         {"menu/basic", "menu/eg_senior", "menu/classic", "menu/qxjh", "menu/back"})
        EXPECT_FALSE(shown(path)) << path;
}

TEST_F(MapTest, EndgamesOpenWithTheBasicLadder) {
    open(kGameTypeEnd);
    backend->frame();
    EXPECT_TRUE(shown("menu/basic"));
    EXPECT_TRUE(enabled("menu/basic"));
    EXPECT_FALSE(enabled("menu/eg_senior"));
    EXPECT_FALSE(enabled("menu/classic"));
    EXPECT_FALSE(shown("menu/primary"));
    profile.setIsUnlockEndgameSenior(true);
    backend->frame();
    EXPECT_TRUE(enabled("menu/eg_senior"));
    EXPECT_TRUE(enabled("menu/classic"));
}

TEST_F(MapTest, ClassicGroupAndBackOutOfIt) {
    profile.setIsUnlockEndgameSenior(true);
    open(kGameTypeEnd);
    backend->frame();
    press("menu/classic");
    EXPECT_TRUE(shown("menu/qxjh"));
    EXPECT_TRUE(shown("menu/qldx"));
    EXPECT_FALSE(shown("menu/basic"));
    backend->back();
    backend->frame();
    EXPECT_NE(top<MapGS>(), nullptr) << "still on the map";
    EXPECT_TRUE(shown("menu/basic"));
    EXPECT_FALSE(shown("menu/qxjh"));
    backend->back();
    backend->frame();
    EXPECT_NE(top<MainGS>(), nullptr);
}

TEST_F(MapTest, ModeButtonPushesAGameAndReturningShowsTheBanner) {
    open(kGameTypeFull);
    backend->frame();
    host->calls.clear();
    press("menu/primary");
    backend->frame();
    EXPECT_TRUE(host->called("hideBanner"));
    EXPECT_EQ(Game::getGameMode(), kModePrimary);
    ASSERT_NE(top<GameGS>(), nullptr);
    host->calls.clear();
    backend->back();
    backend->frame();
    EXPECT_NE(top<MapGS>(), nullptr);
    EXPECT_TRUE(host->called("showBanner"));
}

class MainMenuTest : public ScreensTest {
protected:
    rt::Menu* menu() const {
        return dynamic_cast<rt::Menu*>(getNodeByPath(topLayer(), "mainmenu"));
    }
};

TEST_F(MainMenuTest, MenuWaitsForTheResources) {
    rt::director().runWithScene(MainGS::scene());
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->isEnabled());
    EXPECT_NE(getNodeByPath(topLayer(), "loading"), nullptr);
    backend->frame();
    backend->frame();
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(getNodeByPath(topLayer(), "loading"), nullptr);
    EXPECT_EQ(rt::director().runningScene()->name(), "maings");
    EXPECT_NE(rt::spriteFrameCache().getSpriteFrameByName("8.png"), nullptr);
}

TEST_F(MainMenuTest, FullGamesOpenTheMapAfterTheSwitch) {
    run(MainGS::scene());
    backend->frame();
    press("mainmenu/full");
    EXPECT_FALSE(menu()->isEnabled());
    EXPECT_EQ(profile.gameType, kGameTypeFull);
    press("mainmenu/end");  // ignored during the switch
    EXPECT_EQ(profile.gameType, kGameTypeFull);
    wait(0.2);
    EXPECT_NE(top<MainGS>(), nullptr);
    wait(0.2);
    ASSERT_NE(top<MapGS>(), nullptr);
    EXPECT_TRUE(item("menu/primary")->isVisible());
}

TEST_F(MainMenuTest, EndgamesOpenTheEndgameGroup) {
    run(MainGS::scene());
    backend->frame();
    press("mainmenu/end");
    wait(0.5);
    ASSERT_NE(top<MapGS>(), nullptr);
    EXPECT_TRUE(item("menu/basic")->isVisible());
    EXPECT_FALSE(item("menu/primary")->isVisible());
}

TEST_F(MainMenuTest, RefusedPlayStaysOnTheMenu) {
    host->canPlay = false;
    run(MainGS::scene());
    backend->frame();
    effects();
    press("mainmenu/full");
    wait(0.5);
    EXPECT_TRUE(logged("游戏不能继续"));
    EXPECT_NE(top<MainGS>(), nullptr);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_TRUE(effects().empty());
}

TEST_F(MainMenuTest, MusicPlaysAndBackAsksTheHostToExit) {
    run(MainGS::scene());
    // The service is process-wide: the music may already play from an earlier menu.
    EXPECT_EQ(AudioEngine::shared().currentMusic(), "audio/sound/bg.mp3");
    EXPECT_TRUE(host->called("showBanner"));
    backend->back();
    EXPECT_TRUE(host->called("exitGame"));
}

TEST_F(MainMenuTest, HostButtonsReachTheHost) {
    run(MainGS::scene());
    backend->frame();
    press("mainmenu/more");
    press("mainmenu/privacy");
    press("mainmenu/agreement");
    press("mainmenu/video");
    for (const char* call : {"showMoreApp", "privacy", "agreement", "showVideo"})
        EXPECT_TRUE(host->called(call)) << call;
    press("mainmenu/gift");
    EXPECT_TRUE(logged("---- click on gift"));
    ASSERT_NE(top<UserGifts>(), nullptr);
    press("menu/close");
    EXPECT_NE(top<MainGS>(), nullptr);
}

TEST_F(MainMenuTest, AboutClosesOnBackAndOnItsButton) {
    rt::settings().setInt(kStrGameTimes, 6);
    run(MainGS::scene());
    backend->frame();
    press("mainmenu/about");
    ASSERT_NE(top<AboutLayer>(), nullptr);
    wait(0.6);
    EXPECT_FALSE(host->called("showInstl"));
    wait(0.2);
    EXPECT_TRUE(host->called("showInstl"));
    backend->back();
    wait(0.5);
    EXPECT_EQ(top<AboutLayer>(), nullptr) << "the back key closes it";
    EXPECT_FALSE(host->called("exitGame")) << "the menu below hears nothing";
    press("mainmenu/about");
    wait(0.8);
    ASSERT_NE(top<AboutLayer>(), nullptr);
    press("menu/beian");
    EXPECT_TRUE(host->called("beian"));
    EXPECT_NE(top<MainGS>(), nullptr);
}

TEST_F(MainMenuTest, SplashGivesWayToTheMainMenu) {
    IntrusivePtr<SplashScene> splash = SplashScene::create();
    ASSERT_NE(splash, nullptr);
    run(splash.get());
    wait(1.5);
    EXPECT_EQ(rt::director().runningScene(), splash.get());
    press("menu/privacy");
    EXPECT_TRUE(host->called("openUserPrivacy"));
    wait(0.6);
    EXPECT_NE(top<MainGS>(), nullptr);
}

}  // namespace
