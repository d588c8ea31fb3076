#include "ScreensTestSupport.h"
#include "TestPaths.h"
#include "game/GameStart.h"
#include "game/StartingPositions.h"
#include "screens/GameGS.h"
#include "screens/RelifeLayer.h"
#include "screens/Victory.h"
#include "shops/ChessItemShop.h"
#include "shops/ChessScoreShop.h"
#include "shops/ChessShopLayer.h"
#include "ui/OptionLayer.h"

namespace {

class GameSceneTest : public ScreensTest {
protected:
    GameGS* open(ChessGameMode mode) {
        chooseGameMode(mode);
        run(GameGS::scene());
        wait(1.5);  // the pieces arrive
        return runningGameScreen();
    }
};

struct TitleCase {
    ChessGameMode mode;
    int basicIndex;
    int seniorIndex;
    const char* title;
};

TEST_F(GameSceneTest, TitleFollowsModeAndLadderPosition) {
    const TitleCase cases[] = {
        {kModePrimary, 0, 0, "初级"},
        {kModeMedium, 0, 0, "中级"},
        {kModeSenior, 0, 0, "高级"},
        {kModeSuper, 0, 0, "特级"},
        {kModeEndGameBasic, 0, 0, "小试牛刀第1局"},
        {kModeEndGameBasic, 9, 0, "小试牛刀第10局"},
        {kModeEndGameSenior, 0, 41, "大展宏图第42局"},
        {kModeEndGameQxjh, 0, 0, "七星聚会"},
        {kModeEndGameQyxl, 0, 0, "蚯蚓降龙"},
        {kModeEndGameYmct, 0, 0, "野马操田"},
        {kModeEndGameQldx, 0, 0, "千里独行"},
        {kModeTwoPlayers, 0, 0, "双人对弈"},
    };
    for (const TitleCase& c : cases) {
        rt::settings().setInt(kEndGameBasic, c.basicIndex);
        profile.updateEndLevelIdx(c.seniorIndex);
        GameGS* scene = open(c.mode);
        EXPECT_EQ(labelText("valuetitle"), c.title) << "mode " << c.mode;
        EXPECT_EQ(scene->getGameTitle(), c.title);
        rt::director().reset();
    }
}

TEST_F(GameSceneTest, TitleNamesTheNextLadderPositionWithItsGame) {
    GameGS* scene = open(kModeEndGameBasic);
    EXPECT_EQ(labelText("valuetitle"), "小试牛刀第1局");
    profile.increaseOneEndgameBasicLevelIdx();
    backend->frame();
    EXPECT_EQ(labelText("valuetitle"), "小试牛刀第1局") << "the game on the board";
    scene->restartGame();
    backend->frame();
    EXPECT_EQ(labelText("valuetitle"), "小试牛刀第2局");
}

TEST_F(GameSceneTest, TitlesComeFromTheLanguageInUse) {
    GameGS* scene = open(kModeEndGameBasic);
    Language::shared().set("en");
    EXPECT_EQ(scene->getGameTitle(), "First Steps · No. 1");
    scene->board().newGame(kModeSuper);
    EXPECT_EQ(scene->getGameTitle(), "Master");
    Language::shared().set("zh");
}

TEST_F(GameSceneTest, DisplayShowsTheProfileEveryFrame) {
    open(kModePrimary);
    EXPECT_EQ(labelText("valuetakeback"), std::to_string(kInitTakeback));
    EXPECT_EQ(labelText("valuehint"), std::to_string(kInitHint));
    EXPECT_EQ(labelText("valuescore"), std::to_string(kInitScore));
    EXPECT_EQ(labelText("valuegold"), std::to_string(kInitGold));
    EXPECT_EQ(labelText("valueusetime").substr(0, 6), "00:00:");
    EXPECT_EQ(labelText("valuesystime").size(), 5u);
    EXPECT_EQ(labelText("valuesystime")[2], ':');

    profile.addGold(234);
    profile.reduceHintRest(3);
    backend->frame();
    EXPECT_EQ(labelText("valuegold"), std::to_string(kInitGold + 234));
    EXPECT_EQ(labelText("valuehint"), std::to_string(kInitHint - 3));
}

TEST_F(GameSceneTest, TimePlayedIsHoursMinutesSeconds) {
    EXPECT_EQ(GameGS::formatUseTime(0), "00:00:00");
    EXPECT_EQ(GameGS::formatUseTime(59), "00:00:59");
    EXPECT_EQ(GameGS::formatUseTime(3723), "01:02:03");
    EXPECT_EQ(GameGS::formatUseTime(86399), "23:59:59");
    EXPECT_EQ(GameGS::formatUseTime(100 * 3600), "100:00:00");
}

TEST_F(GameSceneTest, BoardIsCentredAndTapsReachTheGame) {
    GameGS* scene = open(kModePrimary);
    const rt::Size board = scene->getBoardSize();
    ASSERT_GT(board.width, 0);
    EXPECT_FLOAT_EQ(scene->getBoardLeftTop().x, (640 - board.width) / 2 + 5);
    EXPECT_FLOAT_EQ(scene->getBoardLeftTop().y, (960 + board.height) / 2 - 5);

    BoardView& game = scene->board();
    // h2e2: the cannon to the centre file; the engine answers.
    backend->tap(game.geometry().centre({7, 7}));
    backend->tap(game.geometry().centre({7, 4}));
    wait(0.1);
    EXPECT_GE(plies(game), 1);
}

TEST_F(GameSceneTest, NoScoreSendsTapsToTheScoreShop) {
    GameGS* scene = open(kModePrimary);
    profile.addScore(-profile.getScore());
    BoardView& game = scene->board();
    backend->tap(game.geometry().centre({7, 7}));
    backend->tap(game.geometry().centre({7, 4}));
    wait(0.6);
    EXPECT_EQ(plies(game), 0);
    ASSERT_NE(top<ChessScoreShop>(), nullptr);
    topLayer()->removeFromParent();
    wait(0.1);
    press("menu/option");  // the buttons still work
    EXPECT_NE(top<OptionLayer>(), nullptr);
}

TEST_F(GameSceneTest, EmptyCountersOpenTheItemShopInstead) {
    GameGS* scene = open(kModePrimary);
    profile.reduceTakebackRest(profile.getTakebackRest());
    profile.reduceHintRest(profile.getHintRest());
    effects();
    for (const char* button : {"menu/hint", "menu/takeback"}) {
        press(button);
        EXPECT_NE(top<ChessItemShop>(), nullptr) << button;
        topLayer()->removeFromParent();
        wait(0.1);
    }
    EXPECT_EQ(plies(scene->board()), 0);
    EXPECT_EQ(profile.getHintRest(), 0);
    int clicks = 0;
    for (const auto& effect : effects())
        clicks += effect.file.find("button.mp3") != std::string::npos;
    EXPECT_EQ(clicks, 2) << "one click each, none from the game";
}

TEST_F(GameSceneTest, ShopButtonsOpenTheirShops) {
    open(kModePrimary);
    press("menu/shop");
    EXPECT_NE(top<ChessItemShop>(), nullptr);
    topLayer()->removeFromParent();
    wait(0.1);
    press("menu/score");
    EXPECT_NE(top<ChessScoreShop>(), nullptr);
    topLayer()->removeFromParent();
    wait(0.1);
    press("menu/gold");
    EXPECT_NE(top<ChessShopLayer>(), nullptr);
}

TEST_F(GameSceneTest, ButtonsClickAndOptionsCoverTheGame) {
    GameGS* scene = open(kModePrimary);
    effects();
    press("menu/option");
    const auto played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].file.find("button.mp3"), std::string::npos);
    EXPECT_EQ(layerCount(), 2u);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(scene->isBlurActive());
}

TEST_F(GameSceneTest, WinOpensTheResultAndAsksForTheAdvertTimer) {
    GameGS* scene = open(kModePrimary);
    scene->gameOver(true);
    backend->frame();
    EXPECT_NE(top<Victory>(), nullptr);
    EXPECT_TRUE(host->called("isTimeOut"));
}

TEST_F(GameSceneTest, LossOffersARevive) {
    GameGS* scene = open(kModePrimary);
    scene->gameOver(false);
    backend->frame();
    ASSERT_NE(top<RelifeLayer>(), nullptr);
    EXPECT_EQ(labelText("valuerest"), std::to_string(kInitRelife));
}

// A game handed over is played once; one that cannot be played opens no
// game scene and leaves the next scene to the chosen mode.
TEST_F(GameSceneTest, AHandedOverGameIsPlayedOrRefused) {
    chooseGameMode(kModePrimary);
    chooseGameStart({kModeMedium, PlayerSide::Red, "4k4/9/9/9/9/9/9/9/9/4K4 w", {}});
    EXPECT_EQ(GameGS::scene(), nullptr) << "the kings face each other";
    GameGS* scene = open(kModePrimary);
    EXPECT_EQ(scene->match().startFen(), startingFen(kModePrimary, 0, 0));
    rt::director().reset();
    chooseGameStart({kModePrimary, PlayerSide::Both, "3k5/9/9/9/9/9/9/9/4R4/5K3 w", {}});
    scene = open(kModePrimary);
    EXPECT_TRUE(scene->match().isTwoPlayers());
    EXPECT_TRUE(scene->match().isPractice());
    EXPECT_EQ(labelText("valuetitle"), "双人对弈");
}

TEST_F(GameSceneTest, BackKeyLeavesTheGameScene) {
    rt::director().runWithScene(rt::Scene::create());
    chooseGameMode(kModePrimary);
    rt::director().pushScene(GameGS::scene());
    wait(0.2);
    ASSERT_NE(runningGameScreen(), nullptr);
    backend->back();
    wait(0.1);
    EXPECT_EQ(rt::director().sceneCount(), 1u);
}

// A layout of its own in front of the shipped ones.
class GameSceneLayoutTest : public GameSceneTest {
protected:
    void useLayoutsOf(const std::string& folder) {
        rt::files().setSearchPaths({std::string(testPaths::screensFixtures()) + "/" + folder, ""});
    }
    void TearDown() override {
        rt::files().setSearchPaths({""});
        GameSceneTest::TearDown();
    }
};

TEST_F(GameSceneLayoutTest, MissingLabelsAreSkipped) {
    useLayoutsOf("noclock");
    GameGS* scene = open(kModePrimary);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(labelText("valuescore"), std::to_string(kInitScore));
    EXPECT_EQ(getNodeByPath(scene, "valuetime"), nullptr);
    BoardView& game = scene->board();
    backend->tap(game.geometry().centre({7, 7}));
    backend->tap(game.geometry().centre({7, 4}));
    wait(0.1);
    EXPECT_GE(plies(game), 1) << "the board still plays";
}

TEST_F(GameSceneLayoutTest, DamagedLayoutLeavesAnEmptyBoardThatIgnoresTaps) {
    useLayoutsOf("damaged");
    GameGS* scene = open(kModePrimary);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getBoardSize().width, 0);
    backend->tap({320, 480});
    backend->tap({320, 300});
    wait(0.1);
    EXPECT_EQ(plies(scene->board()), 0);
}

}  // namespace
