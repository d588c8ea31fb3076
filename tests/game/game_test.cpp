#include "game/Game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "engine/Interface.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/BoardAids.h"
#include "game/ChessPiece.h"
#include "game/GameManager.h"
#include "game/GameRecord.h"
#include "game/GameScreen.h"
#include "game/SavedGame.h"
#include "runtime/ActionManager.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#include "runtime/Scene.h"
#include "runtime/Settings.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/TaskQueue.h"
#include "ui/Sounds.h"

namespace {

// A screen of the real size with the real piece sheet, recording what the
// game asks of it.
class TestScreen : public GameScreen {
public:
    TestScreen() : stage_(rt::Scene::create()) { stage_->onEnter(); }
    ~TestScreen() override { stage_->onExit(); }

    void addSprite(rt::Node* sprite) override { stage_->addChild(sprite); }
    void removeSprite(rt::Node* sprite) override { stage_->removeChild(sprite, true); }
    void playEffect(const std::string& name) override { effects.push_back(name); }
    void gameOver(bool notLost, int, int) override { results.push_back(notLost); }
    void showCheck() override { ++checks; }
    rt::Size getWinSize() const override { return {640, 960}; }
    rt::Size getBoardSize() const override { return kBoard; }
    rt::Vec2 getBoardLeftTop() const override {
        return {(640 - kBoard.width) * 0.5f + 5.0f, (960 + kBoard.height) * 0.5f - 5.0f};
    }

    // The markers (selection, move brackets) that show: every visible
    // sprite on the stage that is not a piece.
    int visibleMarkers() const {
        int count = 0;
        for (rt::Node* child : stage_->children())
            if (child->isVisible() && !dynamic_cast<ChessPiece*>(child)) ++count;
        return count;
    }

    std::vector<std::string> effects;
    std::vector<bool> results;
    int checks = 0;

private:
    static constexpr rt::Size kBoard{640, 735};
    rt::RefPtr<rt::Scene> stage_;
};

// Frames of 1/60 s, as the headless director runs them: the engine's answer
// arrives on the frame after its search started.
void frame() {
    rt::mainThreadQueue().awaitExpected();
    rt::mainThreadQueue().runPending();
    rt::actionManager().update(1.0f / 60);
}

void advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) frame();
}

class GameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::testing::useBuiltResources();
        ASSERT_TRUE(rt::spriteFrameCache().addSpriteFramesWithFile("games.plist"))
            << "the piece sheet is built with the resources";
    }

    void SetUp() override {
        dir_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(dir_ / "profile.db"));
    }

    void TearDown() override {
        rt::mainThreadQueue().holdExpected(false);
        game.reset();
        rt::settings().close();
    }

    void start(ChessGameMode mode) {
        Game::setGameMode(mode);
        game = std::make_unique<Game>();
        game->init(screen);
        advance(1.5f);  // the start animation
        screen.effects.clear();
    }

    // ICCS: files a-i from red's left, ranks 0-9 from red's side.
    static int cellOf(const char* square) {
        return (9 - (square[1] - '0')) * 9 + (square[0] - 'a');
    }
    void tapCell(int cell) { game->tapAt(game->positionOfChess(cell / 9, cell % 9)); }
    void play(const char* iccs) {
        tapCell(cellOf(iccs));
        tapCell(cellOf(iccs + 2));
    }
    char typeAt(const char* square) const {
        ChessPiece* piece = game->pieceAt(cellOf(square));
        return piece ? static_cast<char>(piece->getPcType()) : '.';
    }

    TestScreen screen;
    std::unique_ptr<Game> game;
    GameManager& profile = GameManager::shared();
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path dir_;
};

TEST_F(GameTest, PiecesArriveTogetherAndTapsWaitForThem) {
    Game::setGameMode(kModePrimary);
    game = std::make_unique<Game>();
    game->init(screen);
    EXPECT_TRUE(game->hasAction());
    play("h2e2");
    EXPECT_EQ(game->getMoveCount(), 0);  // ignored while the pieces arrive
    advance(1.5f);
    EXPECT_FALSE(game->hasAction());
    EXPECT_EQ(typeAt("e0"), 'K');
    EXPECT_EQ(typeAt("h2"), 'C');
    EXPECT_EQ(typeAt("e9"), 'k');
    // A piece's picture is centred on its point.
    const rt::Rect box = game->pieceAt(cellOf("e0"))->boundingBox();
    const rt::Vec2 point = game->positionOfChess(9, 4);
    EXPECT_FLOAT_EQ((box.minX() + box.maxX()) / 2, point.x);
    EXPECT_FLOAT_EQ((box.minY() + box.maxY()) / 2, point.y);
}

TEST_F(GameTest, SelectionRules) {
    start(kModePrimary);
    tapCell(cellOf("e9"));  // a black piece with nothing selected
    tapCell(cellOf("e1"));  // an empty cell: marker only
    EXPECT_EQ(game->getMoveCount(), 0);
    tapCell(cellOf("b2"));
    tapCell(cellOf("h2"));  // another red piece takes the selection
    tapCell(cellOf("e2"));
    EXPECT_EQ(game->getMoveCount(), 1);
    EXPECT_EQ(game->history()[0], 0xA7AA);  // from h2 (0xAA) to e2 (0xA7)
}

TEST_F(GameTest, HumanMoveThenEngineReply) {
    start(kModePrimary);
    play("h2e2");
    EXPECT_EQ(game->getLastVerdict(), Verdict::Legal);
    EXPECT_FALSE(game->isHumanTurn());
    advance(0.65f);  // 0.5 s move, 0.1 s wait; the engine searches after it
    EXPECT_EQ(game->getMoveCount(), 2);
    EXPECT_EQ(typeAt("e2"), 'C');
    EXPECT_EQ(screen.effects.front(), sounds::kMove);
    EXPECT_TRUE(game->hasAction());  // the engine's reply: 0.7 s wait, 0.5 s move
    advance(1.25f);
    EXPECT_TRUE(game->isHumanTurn());
    EXPECT_FALSE(game->hasAction());
}

TEST_F(GameTest, ARestartedGameShowsNoBracketsOfTheLastOne) {
    start(kModePrimary);
    EXPECT_EQ(screen.visibleMarkers(), 0);
    play("h2e2");
    advance(2);
    ASSERT_EQ(game->getMoveCount(), 2);
    EXPECT_EQ(screen.visibleMarkers(), 2) << "the engine's move is bracketed";
    tapCell(cellOf("e2"));
    EXPECT_GE(screen.visibleMarkers(), 1) << "a piece is picked up";
    game->restartGame();
    advance(1.5f);
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_EQ(screen.visibleMarkers(), 0);
}

TEST_F(GameTest, WhileTheEngineThinksTapsHintsAndTakebacksWait) {
    start(kModePrimary);
    rt::mainThreadQueue().holdExpected(true);
    play("h2e2");
    advance(1.0f);
    EXPECT_TRUE(game->isEngineThinking());
    screen.effects.clear();
    play("b2c2");
    game->gameHint();
    game->gameTakeback();
    EXPECT_EQ(game->getMoveCount(), 1);
    EXPECT_EQ(profile.getHintRest(), 10);
    EXPECT_EQ(profile.getTakebackRest(), 10);
    EXPECT_EQ(screen.effects, (std::vector<std::string>{sounds::kButton, sounds::kButton}));
    rt::mainThreadQueue().holdExpected(false);
    advance(1.3f);
    EXPECT_FALSE(game->isEngineThinking());
    EXPECT_EQ(game->getMoveCount(), 2);
    EXPECT_TRUE(game->isHumanTurn());
}

TEST_F(GameTest, ARestartDuringASearchLeavesNoTraceInTheNextGame) {
    start(kModePrimary);
    rt::mainThreadQueue().holdExpected(true);
    play("h2e2");
    advance(1.0f);
    ASSERT_TRUE(game->isEngineThinking());
    game->restartGame();
    EXPECT_FALSE(game->isEngineThinking());
    rt::mainThreadQueue().holdExpected(false);
    advance(1.5f);
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_TRUE(game->isHumanTurn());
    play("b2e2");
    advance(2.0f);
    ASSERT_EQ(game->getMoveCount(), 2);
    EXPECT_EQ(game->history()[0], 0xA7A4);  // b2e2: the reply answers this game
    EXPECT_TRUE(game->isHumanTurn());
}

TEST_F(GameTest, RejectedMoveBouncesBack) {
    start(kModePrimary);
    play("e0e2");  // the king cannot leave by two points
    EXPECT_EQ(game->getLastVerdict(), Verdict::BreaksRules);
    EXPECT_EQ(screen.effects, std::vector<std::string>{sounds::kIllegal});
    EXPECT_TRUE(game->hasAction());
    advance(0.8f);
    EXPECT_FALSE(game->hasAction());
    EXPECT_EQ(typeAt("e0"), 'K');
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_TRUE(game->isHumanTurn());
}

TEST_F(GameTest, TakebackUndoesTwoPliesForOneCharge) {
    start(kModePrimary);
    play("h2e2");
    advance(2.0f);
    ASSERT_EQ(game->getMoveCount(), 2);
    game->gameTakeback();
    advance(1.1f);
    EXPECT_EQ(game->getMoveCount(), 0);
    EXPECT_EQ(profile.getTakebackRest(), 9);
    EXPECT_TRUE(game->isHumanTurn());
    EXPECT_EQ(typeAt("h2"), 'C');
    // The emptied cell holds a blank: moving onto it is a quiet move.
    EXPECT_EQ(typeAt("e2"), 'e');
    screen.effects.clear();
    play("b2e2");
    advance(0.65f);
    EXPECT_EQ(screen.effects.front(), sounds::kMove);
}

TEST_F(GameTest, HintsWinTheFirstBasicEndgame) {
    start(kModeEndGameBasic);
    for (int ply = 0; ply < 20 && !game->isGameOver(); ++ply) {
        game->gameHint();
        advance(2.0f);
    }
    ASSERT_TRUE(game->isGameOver());
    advance(kFinalHoldSeconds);
    EXPECT_EQ(game->getState(), kStateWin);
    EXPECT_EQ(screen.results, std::vector<bool>{true});
    EXPECT_EQ(screen.effects.back(), sounds::kWin);
    EXPECT_EQ(game->getDeltaScore(), 50);
    EXPECT_EQ(game->getDeltaGold(), 20);
    EXPECT_EQ(profile.getScore(), 1050);
    EXPECT_EQ(profile.getGold(), 1020);
    EXPECT_EQ(profile.getGameTimes(), 1);
    EXPECT_LT(profile.getHintRest(), 10);

    // Revive: the game opens again two plies earlier, the takeback is free.
    const int plies = game->getMoveCount();
    game->relifeGame();
    advance(1.1f);
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->getMoveCount(), plies - 2);
    EXPECT_EQ(profile.getTakebackRest(), 10);
}

TEST_F(GameTest, RepetitionDrawEndsNotLostWithTheOrdinarySound) {
    start(kModeSenior);
    const uint16_t move = 0xA7AA;  // h2e2, judged a draw by repetition
    game->judgeMMR(CCStatic::SIDE_RED, move, Verdict::RepetitionDraw);
    EXPECT_TRUE(game->isGameOver());
    advance(0.65f);
    // The final position stays a moment before the result comes in.
    EXPECT_TRUE(screen.results.empty());
    EXPECT_TRUE(game->isHoldingFinalPosition());
    EXPECT_EQ(profile.getGameTimes(), 1);  // booked at once, only shown later
    advance(kFinalHoldSeconds);
    EXPECT_FALSE(game->isHoldingFinalPosition());
    EXPECT_EQ(game->getState(), kStateNotChange);
    EXPECT_EQ(screen.results, std::vector<bool>{true});
    EXPECT_EQ(screen.effects, std::vector<std::string>{sounds::kMove});
    EXPECT_EQ(game->getDeltaScore(), 0);
    EXPECT_EQ(profile.getScore(), 1000);
    // Taps after the end do nothing.
    play("b2e2");
    EXPECT_EQ(game->getMoveCount(), 1);
}

TEST_F(GameTest, WithoutTheHoldTheResultComesAtOnce) {
    rt::settings().setBool(kAidFinalHold, false);
    start(kModeSenior);
    game->judgeMMR(CCStatic::SIDE_RED, 0xA7AA, Verdict::RepetitionDraw);
    advance(0.65f);
    EXPECT_EQ(screen.results, std::vector<bool>{true});
}

TEST_F(GameTest, RestartDuringTheHoldShowsNoResult) {
    start(kModeSenior);
    game->judgeMMR(CCStatic::SIDE_RED, 0xA7AA, Verdict::RepetitionDraw);
    advance(0.65f);
    game->restartGame();
    advance(kFinalHoldSeconds + 1.5f);
    EXPECT_TRUE(screen.results.empty());
    EXPECT_FALSE(game->isGameOver());
}

TEST_F(GameTest, DotsAreExactlyTheMovesTheJudgeAccepts) {
    start(kModeEndGameBasic);  // a crowded endgame: pins, checks and captures
    for (const char* from : {"b9", "h8", "c8", "e0"}) {
        tapCell(cellOf(from));
        std::vector<uint16_t> dotted = game->dottedMoves();
        std::vector<uint16_t> accepted;
        const uint8_t source = Game::getBidxWithMidx(cellOf(from));
        for (int cell = 0; cell < 90; ++cell) {
            const auto move = static_cast<uint16_t>(Game::getBidxWithMidx(cell) << 8 | source);
            const Verdict verdict =
                CE_MakeMove(reinterpret_cast<const unsigned char*>(game->startingFen()),
                            game->history(), game->getMoveCount(), move);
            if (verdict != Verdict::BreaksRules && verdict != Verdict::LeavesKingAttacked)
                accepted.push_back(move);
        }
        std::sort(dotted.begin(), dotted.end());
        std::sort(accepted.begin(), accepted.end());
        EXPECT_EQ(dotted, accepted) << from;
    }
    // The king, held in by the horse and the facing king, gets no dot at all.
    EXPECT_TRUE(game->dottedMoves().empty());
    tapCell(cellOf("e5"));  // a tap that is no legal move clears them
    EXPECT_TRUE(game->dottedMoves().empty());
}

TEST_F(GameTest, NoDotsWhenSwitchedOff) {
    rt::settings().setBool(kAidMoveDots, false);
    start(kModePrimary);
    tapCell(cellOf("h2"));
    EXPECT_TRUE(game->dottedMoves().empty());
}

TEST_F(GameTest, ACheckIsSignalledUnlessSwitchedOff) {
    start(kModeEndGameBasic);
    play("b9b7");  // the rook checks along rank 7
    advance(0.65f);
    EXPECT_EQ(screen.checks, 1);
    advance(1.3f);
    rt::settings().setBool(kAidCheckSign, false);
    game->restartGame();
    advance(1.5f);
    play("b9b7");
    advance(0.65f);
    EXPECT_EQ(screen.checks, 1);
}

TEST_F(GameTest, RecordNumbersThePairsAndKeepsAPgnText) {
    start(kModePrimary);
    play("h2e2");
    advance(2.0f);
    ASSERT_EQ(game->getMoveCount(), 2);
    const std::vector<std::string> chinese = recordLines(*game, false);
    ASSERT_EQ(chinese.size(), 1u);
    EXPECT_EQ(chinese[0].rfind("1. 炮二平五 ", 0), 0u) << chinese[0];
    EXPECT_EQ(recordLines(*game, true)[0].rfind("1. C2=5 ", 0), 0u);
    const std::string pgn = pgnText({"初级", "2026.12.24", "玩家", "电脑"}, *game);
    EXPECT_EQ(pgn.rfind("[Game \"Chinese Chess\"]\n[Event \"初级\"]\n[Date \"2026.12.24\"]\n"
                        "[Red \"玩家\"]\n[Black \"电脑\"]\n[Result \"*\"]\n"
                        "[Level \"初级 (depth 2, root noise 120)\"]\n[Format \"ICCS\"]\n\n"
                        "1. h2e2 ",
                        0),
              0u)
        << pgn;
    EXPECT_EQ(pgn.substr(pgn.size() - 2), "*\n");
    EXPECT_EQ(pgn.find("[FEN"), std::string::npos);  // the opening needs none
}

TEST_F(GameTest, RecordOfAnEndgameNamesItsStartAndResult) {
    start(kModeEndGameBasic);
    game->judgeMMR(CCStatic::SIDE_RED, iccsToMove("h8e8"), Verdict::OpponentHasNoMove);
    advance(0.65f);
    const std::string pgn = pgnText({"a \"quoted\" event", "", "", ""}, *game);
    EXPECT_NE(pgn.find("[Event \"a \\\"quoted\\\" event\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[FEN \"1R4b2/2P1a2R1/3kba3/9/9/9/9/6n2/1r5r1/4K1p2 w\"]"),
              std::string::npos);
    EXPECT_NE(pgn.find("[Result \"1-0\"]"), std::string::npos);
    EXPECT_NE(pgn.find("1. h8e8\n1-0\n"), std::string::npos) << pgn;
    EXPECT_EQ(recordLines(*game, true), std::vector<std::string>{"1. R2=5"});
}

TEST_F(GameTest, EveryMoveIsSavedUntilTheGameEndsOrRestarts) {
    start(kModePrimary);
    EXPECT_FALSE(hasSavedGame());
    play("h2e2");
    EXPECT_TRUE(hasSavedGame());  // saved as soon as judged
    advance(2.0f);
    std::optional<SavedGame> saved = loadSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mode, kModePrimary);
    EXPECT_EQ(saved->moves.size(), 2u);
    EXPECT_EQ(moveToIccs(saved->moves[0]), "h2e2");
    game->restartGame();
    EXPECT_FALSE(hasSavedGame());
    advance(1.5f);
    game->judgeMMR(CCStatic::SIDE_RED, iccsToMove("h2e2"), Verdict::RepetitionDraw);
    EXPECT_FALSE(hasSavedGame());  // a finished game is not offered
}

TEST_F(GameTest, AResumedGameTakesBackItsCapturesToo) {
    start(kModePrimary);
    SavedGame saved;
    saved.mode = kModePrimary;
    saved.fen = game->startingFen();
    // The central cannon takes the pawn with check; an advisor blocks.
    for (const char* move : {"h2e2", "h7e7", "e2e6", "f9e8"})
        saved.moves.push_back(iccsToMove(move));
    storeSavedGame(saved);
    const std::optional<SavedGame> loaded = loadSavedGame();
    ASSERT_TRUE(loaded);
    game->resumeGame(*loaded);
    advance(1.5f);
    EXPECT_EQ(game->getMoveCount(), 4);
    EXPECT_TRUE(game->isHumanTurn());
    EXPECT_EQ(typeAt("e6"), 'C');
    EXPECT_EQ(typeAt("h2"), '.');
    game->gameTakeback();
    advance(1.1f);
    EXPECT_EQ(game->getMoveCount(), 2);
    EXPECT_EQ(typeAt("e6"), 'p');  // the pawn the cannon took is back
    EXPECT_EQ(typeAt("e2"), 'C');
    EXPECT_EQ(typeAt("e7"), 'c');
    EXPECT_EQ(loadSavedGame()->moves.size(), 2u);
}

TEST_F(GameTest, TakebackAtTheStartIsLoggedAndFree) {
    std::vector<std::string> lines;
    rt::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    start(kModePrimary);
    game->gameTakeback();
    rt::setLogSink({});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "不能悔棋，因为回到起始点了"), lines.end());
    EXPECT_EQ(profile.getTakebackRest(), 10);
}

struct ScoreCase {
    ChessGameMode mode;
    int state;
    int score, gold;
};

TEST_F(GameTest, ScoreAndGoldByModeAndResult) {
    const ScoreCase cases[] = {
        {kModePrimary, kStateWin, 100, 50},        {kModePrimary, kStateFail, -100, 0},
        {kModeSuper, kStateWin, 500, 200},         {kModeSuper, kStateFail, -500, 0},
        {kModeEndGameSenior, kStateWin, 150, 50},  {kModeEndGameQldx, kStateWin, 200, 100},
        {kModeEndGameQxjh, kStateNotChange, 0, 0},
    };
    // One game object, as in a scene: a draw after a win shows no change.
    Game scoring;
    for (const ScoreCase& c : cases) {
        Game::setGameMode(c.mode);
        scoring.setState(c.state);
        const int score = profile.getScore(), gold = profile.getGold();
        scoring.calcScoreAndGold();
        EXPECT_EQ(scoring.getDeltaScore(), c.score) << c.mode << " " << c.state;
        EXPECT_EQ(profile.getScore() - score, c.score);
        EXPECT_EQ(profile.getGold() - gold, c.gold);
    }
}

}  // namespace
