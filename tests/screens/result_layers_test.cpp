#include "ScreensTestSupport.h"
#include "ScriptedMatchEngine.h"
#include "engine/Notation.h"
#include "game/GameStart.h"
#include "runtime/Sprite.h"
#include "runtime/TextureCache.h"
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
        chooseGameMode(mode);
        rt::director().runWithScene(rt::Scene::create());
        auto scripted = std::make_unique<ScriptedMatchEngine>();
        engine = scripted.get();
        rt::director().pushScene(GameGS::scene(std::move(scripted)));
        wait(settle ? 1.5 : 0.05);
        return runningGameScreen();
    }
    // The end of the game on the board, as the board plays it: red's move
    // mating or drawing by repetition, or black's reply mating.
    void finish(Outcome ending) {
        BoardView& board = runningGameScreen()->board();
        if (ending == Outcome::RedWins) engine->forced = Verdict::OpponentHasNoMove;
        if (ending == Outcome::Draw) engine->forced = Verdict::RepetitionDraw;
        ASSERT_TRUE(board.play(anyLegalMove(board.match())));
        if (ending == Outcome::BlackWins) {
            engine->forced = Verdict::OpponentHasNoMove;
            engine->answer(anyLegalMove(board.match()));
        }
        ASSERT_TRUE(board.match().isOver());
        // The pieces' arrival, the slides, the final position held.
        for (int step = 0; step < 60 && board.isHoldingFinalPosition(); ++step) wait(0.1);
        wait(0.6);
    }

    ScriptedMatchEngine* engine = nullptr;
};

TEST_F(ResultLayersTest, ResultShowsTheProfileAndTheChanges) {
    open(kModePrimary);
    finish(Outcome::Draw);
    ASSERT_NE(top<Victory>(), nullptr);
    EXPECT_EQ(labelText("valuescore"), std::to_string(profile.getScore()));
    EXPECT_EQ(labelText("valuegold"), std::to_string(profile.getGold()));
    EXPECT_EQ(labelText("valuescoredelta"), "+0");
    EXPECT_EQ(labelText("valuegolddelta"), "+0");
    EXPECT_EQ(top<Victory>()->position().y, 0);  // dropped in
}

// A game that books nothing shows no score lines: two players see who won,
// a game of the player's own position that it was not scored.
TEST_F(ResultLayersTest, AnUnscoredGameNamesItsVerdictInstead) {
    struct Case {
        bool practice;
        Outcome ending;
        const char* verdict;
        const char* banner;
    };
    const Case cases[] = {
        {false, Outcome::BlackWins, "黑方胜", "images/result/black_wins.png"},
        {false, Outcome::RedWins, "红方胜", "images/result/red_wins.png"},
        {false, Outcome::Draw, "和棋", "images/result/draw.png"},
        {true, Outcome::RedWins, "练习局，不计分", "images/result/win.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        if (c.practice)
            chooseGameStart({kModePrimary, PlayerSide::Red, "3k5/9/9/9/9/9/9/9/4R4/5K3 w", {}});
        open(c.practice ? kModePrimary : kModeTwoPlayers, true);
        BoardView& board = runningGameScreen()->board();
        if (c.ending == Outcome::BlackWins) {
            ASSERT_TRUE(board.play(anyLegalMove(board.match())));
        }
        if (c.ending == Outcome::Draw) engine->forced = Verdict::RepetitionDraw;
        if (c.ending != Outcome::Draw) engine->forced = Verdict::OpponentHasNoMove;
        ASSERT_TRUE(board.play(anyLegalMove(board.match())));
        ASSERT_EQ(board.match().outcome(), c.ending);
        wait(3);
        ASSERT_NE(top<Victory>(), nullptr) << "no revive to offer";
        EXPECT_EQ(labelText("valueverdict"), c.verdict);
        const auto* banner = dynamic_cast<rt::Sprite*>(getNodeByPath(topLayer(), "banner"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->texture(), rt::textureCache().addImage(c.banner));
        EXPECT_TRUE(getNodeByPath(topLayer(), "valueverdict")->isVisible());
        EXPECT_FALSE(getNodeByPath(topLayer(), "valuescoredelta")->isVisible());
        EXPECT_EQ(profile.getGameTimes(), 0);
        rt::director().reset();
    }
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
        finish(Outcome::RedWins);
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), c.basicAfter) << "mode " << c.mode;
        auto* upgrade = getNodeByPath(topLayer(), "upgrade");
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->isVisible(), c.upgrade) << "mode " << c.mode;
        press("menu/continue");
        EXPECT_EQ(chosenGameMode(), c.afterContinue) << "mode " << c.mode;
        EXPECT_EQ(layerCount(), 1u);
        EXPECT_TRUE(runningGameScreen()->isRunning());
        rt::director().reset();
    }
}

TEST_F(ResultLayersTest, SeniorLadderMovesOnAWin) {
    profile.updateEndLevelIdx(41);
    open(kModeEndGameSenior);
    finish(Outcome::RedWins);
    EXPECT_EQ(profile.getEndLevelIdx(), 42);
    EXPECT_EQ(runningGameScreen()->getGameTitle(), "大展宏图第42局") << "the game just won";
    press("menu/continue");
    EXPECT_EQ(runningGameScreen()->getGameTitle(), "大展宏图第43局");
}

struct PuzzleEndCase {
    const char* name;
    Outcome ending;
    bool continues;    // the victory's "continue", not the defeat's "try again"
    const char* text;  // the result line's translation key
    int seniorAfter;
};

// A drawn endgame is not solved: the defeat's "try again" and no ladder
// move; either way the replay button starts the very position again.
TEST_F(ResultLayersTest, OnlyAWinSolvesAndReplayStartsTheSamePosition) {
    const PuzzleEndCase cases[] = {
        {"solved", Outcome::RedWins, true, "result_solved_post", 42},
        {"drawn", Outcome::Draw, false, "result_not_solved", 41},
    };
    for (const PuzzleEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        profile.updateEndLevelIdx(41);
        open(kModeEndGameSenior);
        const std::string fen = runningGameScreen()->match().startFen();
        finish(c.ending);
        EXPECT_EQ(profile.getEndLevelIdx(), c.seniorAfter);
        ASSERT_NE(top<Victory>(), nullptr);
        EXPECT_EQ(item("menu/continue") != nullptr, c.continues);
        EXPECT_NE(labelText("valuepuzzle").find(Language::shared().string(c.text)),
                  std::string::npos)
            << labelText("valuepuzzle");
        press("menu/restart");
        EXPECT_EQ(layerCount(), 1u);
        EXPECT_EQ(runningGameScreen()->match().startFen(), fen);
        EXPECT_EQ(runningGameScreen()->match().ladderIndex(), 41);
        EXPECT_TRUE(runningGameScreen()->match().history().empty());
        rt::director().reset();
    }
}

TEST_F(ResultLayersTest, MainAndTheBackKeyLeaveTheGameScene) {
    for (const bool byKey : {false, true}) {
        open(kModePrimary);
        finish(Outcome::Draw);
        if (byKey)
            backend->back();
        else
            press("menu/main");
        wait(0.1);
        EXPECT_EQ(rt::director().sceneCount(), 1u) << (byKey ? "back key" : "main button");
        EXPECT_EQ(runningGameScreen(), nullptr);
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
        runningGameScreen()->gameOver(true);
        wait(0.5);
        EXPECT_FALSE(host->called("showInstl")) << "waits 0.7 s first";
        wait(0.4);
        EXPECT_EQ(host->called("showInstl"), c.shown) << c.gamesPlayed << c.useAds;
        rt::director().reset();
    }
}

TEST_F(ResultLayersTest, LossOffersAReviveThatTakesTwoPliesBack) {
    GameGS* scene = open(kModePrimary, true);
    BoardView& game = scene->board();
    backend->tap(game.geometry().centre({7, 7}));
    backend->tap(game.geometry().centre({7, 4}));
    engine->answer(iccsToMove("h9g7"));
    wait(2.5);  // the move, the engine's reply
    ASSERT_EQ(plies(game), 2);
    finish(Outcome::BlackWins);
    ASSERT_NE(top<RelifeLayer>(), nullptr);
    EXPECT_EQ(labelText("valuerest"), std::to_string(kInitRelife));
    press("menu/sure");
    wait(1.5);
    EXPECT_EQ(profile.getRelife(), kInitRelife - 1);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(plies(game), 2);
}

TEST_F(ResultLayersTest, ReviveWithoutRevivesOpensTheShopAndKeepsTheOffer) {
    open(kModePrimary);
    profile.reduceRelife(profile.getRelife());
    finish(Outcome::BlackWins);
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
    finish(Outcome::BlackWins);
    press("menu/cancel");
    wait(0.6);
    ASSERT_NE(top<Victory>(), nullptr);
    EXPECT_EQ(layerCount(), 2u);  // the offer is gone
    EXPECT_EQ(labelText("valuegolddelta"), "+0");
    EXPECT_EQ(item("menu/continue"), nullptr);
    press("menu/restart");
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_TRUE(runningGameScreen()->isRunning());
}

TEST_F(ResultLayersTest, BackKeyDeclinesTheOfferAndShowsTheResult) {
    open(kModePrimary);
    finish(Outcome::BlackWins);
    backend->back();
    wait(0.6);
    EXPECT_NE(top<Victory>(), nullptr);
    EXPECT_EQ(layerCount(), 2u);  // the offer is gone
    EXPECT_EQ(profile.getRelife(), kInitRelife);
}

}  // namespace
