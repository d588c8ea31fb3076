#include "ScreensTestSupport.h"
#include "game/Game.h"
#include "screens/GameGS.h"
#include "screens/RelifeLayer.h"
#include "screens/Victory.h"
#include "shops/ChessItemShop.h"

namespace {

class ResultLayersTest : public ScreensTest {
protected:
    // The game scene over a stand-in for the map; the pieces are still
    // arriving unless `settle`.
    GameGS* open(ChessGameMode mode, bool settle = false) {
        Game::setGameMode(mode);
        rt::director().runWithScene(rt::Scene::create());
        rt::director().pushScene(GameGS::scene());
        wait(settle ? 1.5 : 0.05);
        return GameGS::getInstance();
    }
    // The end of the game on the board: booked, then reported.
    void finish(bool notLost) {
        Game& game = GameGS::getInstance()->getGame();
        game.setState(notLost ? kStateNotChange : kStateFail);
        game.bookResult();
        GameGS::getInstance()->gameOver(notLost, 0, 0);
        wait(0.6);
    }
};

TEST_F(ResultLayersTest, ResultShowsTheProfileAndTheChanges) {
    open(kModePrimary);
    finish(true);
    ASSERT_NE(top<Victory>(), nullptr);
    EXPECT_EQ(labelText("valuescore"), std::to_string(profile.getScore()));
    EXPECT_EQ(labelText("valuegold"), std::to_string(profile.getGold()));
    EXPECT_EQ(labelText("valuescoredelta"), "+0");
    EXPECT_EQ(labelText("valuegolddelta"), "+0");
    EXPECT_EQ(top<Victory>()->position().y, 0);  // dropped in
}

struct LadderCase {
    ChessGameMode mode;
    int basicBefore;
    int basicAfter;
    bool upgrade;
    ChessGameMode afterContinue;
};

TEST_F(ResultLayersTest, WinsMoveTheLaddersAndContinuePicksTheNextGame) {
    const LadderCase cases[] = {
        {kModeEndGameBasic, 3, 4, false, kModeEndGameBasic},
        {kModeEndGameBasic, 9, 0, true, kModeEndGameSenior},
        {kModeEndGameQxjh, 0, 0, false, kModeEndGameQyxl},
        {kModeEndGameQldx, 0, 0, false, kModeEndGameQxjh},
        {kModeMedium, 0, 0, false, kModeMedium},
    };
    for (const LadderCase& c : cases) {
        rt::settings().setInt(kEndGameBasic, c.basicBefore);
        profile.basicLadderDone = false;
        open(c.mode);
        finish(true);
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), c.basicAfter) << "mode " << c.mode;
        auto* upgrade = getNodeByPath(topLayer(), "upgrade");
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->isVisible(), c.upgrade) << "mode " << c.mode;
        press("menu/continue");
        EXPECT_EQ(Game::getGameMode(), c.afterContinue) << "mode " << c.mode;
        EXPECT_EQ(layerCount(), 1u);
        EXPECT_TRUE(GameGS::getInstance()->isRunning());
        rt::director().reset();
    }
}

TEST_F(ResultLayersTest, SeniorLadderMovesOnAWin) {
    profile.updateEndLevelIdx(41);
    open(kModeEndGameSenior);
    finish(true);
    EXPECT_EQ(profile.getEndLevelIdx(), 42);
    EXPECT_EQ(GameGS::getInstance()->getGameTitle(), "大展宏图第43局");
}

TEST_F(ResultLayersTest, MainAndTheBackKeyLeaveTheGameScene) {
    for (const bool byKey : {false, true}) {
        open(kModePrimary);
        finish(true);
        if (byKey)
            backend->back();
        else
            press("menu/main");
        wait(0.1);
        EXPECT_EQ(rt::director().sceneCount(), 1u) << (byKey ? "back key" : "main button");
        EXPECT_EQ(GameGS::getInstance(), nullptr);
        rt::director().reset();
    }
}

struct InterstitialCase {
    int gamesPlayed;
    const char* useAds;
    bool shown;
};

TEST_F(ResultLayersTest, InterstitialFollowsEveryThirdResult) {
    const InterstitialCase cases[] = {
        {6, "yes", true}, {7, "yes", false}, {8, "yes", false}, {9, "yes", true}, {9, "no", false},
    };
    for (const InterstitialCase& c : cases) {
        rt::settings().setInt(kStrGameTimes, c.gamesPlayed);
        xmlLoader::macros::set("useAds", c.useAds);
        open(kModePrimary);
        host->calls.clear();
        GameGS::getInstance()->gameOver(true, 0, 0);
        wait(0.5);
        EXPECT_FALSE(host->called("showInstl")) << "waits 0.7 s first";
        wait(0.4);
        EXPECT_EQ(host->called("showInstl"), c.shown) << c.gamesPlayed << c.useAds;
        rt::director().reset();
    }
}

TEST_F(ResultLayersTest, LossOffersAReviveThatTakesTwoPliesBack) {
    GameGS* scene = open(kModePrimary, true);
    Game& game = scene->getGame();
    backend->tap(game.positionOfChess(7, 7));
    backend->tap(game.positionOfChess(7, 4));
    wait(2.5);  // the move, the engine's reply
    ASSERT_EQ(game.getMoveCount(), 2);
    finish(false);
    ASSERT_NE(top<RelifeLayer>(), nullptr);
    EXPECT_EQ(labelText("valuerest"), std::to_string(kInitRelife));
    press("menu/sure");
    wait(1.5);
    EXPECT_EQ(profile.getRelife(), kInitRelife - 1);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(game.getMoveCount(), 0);
}

TEST_F(ResultLayersTest, ReviveWithoutRevivesOpensTheShopAndKeepsTheOffer) {
    open(kModePrimary);
    profile.reduceRelife(profile.getRelife());
    finish(false);
    press("menu/sure");
    wait(0.5);
    ASSERT_NE(top<ChessItemShop>(), nullptr);
    ASSERT_EQ(layerCount(), 3u);
    EXPECT_NE(dynamic_cast<RelifeLayer*>(smartScene()->layers()[1].get()), nullptr);
    topLayer()->removeFromParent();
    wait(0.1);
    EXPECT_NE(top<RelifeLayer>(), nullptr);
    EXPECT_EQ(labelText("valuerest"), "0");
}

TEST_F(ResultLayersTest, DecliningShowsTheDefeat) {
    open(kModeMedium);
    finish(false);
    press("menu/cancel");
    wait(0.6);
    ASSERT_NE(top<Victory>(), nullptr);
    EXPECT_EQ(layerCount(), 2u);  // the offer is gone
    EXPECT_EQ(labelText("valuegolddelta"), "+0");
    EXPECT_EQ(item("menu/continue"), nullptr);
    press("menu/restart");
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_TRUE(GameGS::getInstance()->isRunning());
}

TEST_F(ResultLayersTest, BackKeyClosesTheOfferAndLeavesTheBoard) {
    open(kModePrimary);
    finish(false);
    backend->back();
    wait(0.6);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(profile.getRelife(), kInitRelife);
}

}  // namespace
