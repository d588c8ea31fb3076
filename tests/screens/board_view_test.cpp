#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "ScriptedMatchEngine.h"
#include "engine/Interface.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/GameManager.h"
#include "game/GameRecord.h"
#include "game/GameStart.h"
#include "game/SavedGame.h"
#include "game/StartingPositions.h"
#include "runtime/ActionManager.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#include "runtime/Scene.h"
#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/TaskQueue.h"
#include "screens/BoardAids.h"
#include "screens/BoardView.h"
#include "screens/ChessPiece.h"
#include "screens/GameScreen.h"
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
    void gameOver(bool notLost) override { results.push_back(notLost); }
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

    // Where the visible markers stand, in the stage's order.
    std::vector<rt::Vec2> markerPlaces() const {
        std::vector<rt::Vec2> places;
        for (rt::Node* child : stage_->children())
            if (child->isVisible() && !dynamic_cast<ChessPiece*>(child))
                places.push_back(child->position());
        return places;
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
    rt::scheduler().update(1.0f / 60);
    rt::actionManager().update(1.0f / 60);
}

void advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) frame();
}

class BoardViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::testing::useBuiltResources();
        ASSERT_TRUE(rt::spriteFrameCache().addSpriteFramesWithFile("games.plist"))
            << "the piece sheet is built with the resources";
    }

    void SetUp() override { ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db")); }

    void TearDown() override {
        rt::mainThreadQueue().holdExpected(false);
        board.reset();
        rt::settings().close();
    }

    // A board on the real engine, or on a scripted one.
    void start(ChessGameMode mode, bool scripted = false) {
        auto engine = scripted ? std::make_unique<ScriptedMatchEngine>() : nullptr;
        this->engine = engine.get();
        board = std::make_unique<BoardView>(screen, std::move(engine));
        board->newGame(mode);
        advance(1.5f);  // the start animation
        screen.effects.clear();
    }

    void tap(const char* square) {
        board->tapAt(board->geometry().centre(*BoardPoint::ofIccs(square)));
    }
    void play(const char* iccs) {
        tap(std::string(iccs, 2).c_str());
        tap(iccs + 2);
    }
    char typeAt(const char* square) const {
        ChessPiece* piece = board->pieceAt(*BoardPoint::ofIccs(square));
        return piece ? static_cast<char>(piece->getPcType()) : '.';
    }
    rt::Vec2 placeOf(const char* square) const {
        return board->geometry().centre(*BoardPoint::ofIccs(square));
    }
    int plies() const { return static_cast<int>(board->match().history().size()); }

    TestScreen screen;
    std::unique_ptr<BoardView> board;
    ScriptedMatchEngine* engine = nullptr;
    GameManager& profile = GameManager::shared();
    rt::testing::ScratchFolder scratch_;
};

TEST_F(BoardViewTest, PiecesArriveTogetherAndTapsWaitForThem) {
    board = std::make_unique<BoardView>(screen);
    board->newGame(kModePrimary);
    EXPECT_TRUE(board->isMoving());
    play("h2e2");
    EXPECT_EQ(plies(), 0);  // ignored while the pieces arrive
    advance(1.5f);
    EXPECT_FALSE(board->isMoving());
    const rt::Rect box = board->pieceAt({9, 4})->boundingBox();
    EXPECT_TRUE(box.contains(placeOf("e0")));
}

// Seen from black's side the board is turned, not mirrored: black's right
// chariot on a9 stands at the bottom right, where red's i0 stands unturned,
// and a tap there picks it.
TEST_F(BoardViewTest, AsBlackTheBoardIsTurnedAndTapsGoThroughTheTurn) {
    auto scripted = std::make_unique<ScriptedMatchEngine>();
    engine = scripted.get();
    board = std::make_unique<BoardView>(screen, std::move(scripted));
    board->newGame(kModePrimary, PlayerSide::Black);
    advance(1.5f);
    ASSERT_TRUE(board->isTurned());
    ASSERT_EQ(engine->searches.size(), 1u) << "the engine opens";
    engine->answer(iccsToMove("h2e2"));
    advance(1.5f);
    BoardGeometry unturned = board->geometry();
    unturned.turned = false;
    const auto at = [&](const char* square) {
        return unturned.centre(*BoardPoint::ofIccs(square));
    };
    EXPECT_TRUE(board->pieceAt(*BoardPoint::ofIccs("a9"))->boundingBox().contains(at("i0")));
    EXPECT_TRUE(board->pieceAt(*BoardPoint::ofIccs("e9"))->boundingBox().contains(at("e0")));
    EXPECT_TRUE(board->pieceAt(*BoardPoint::ofIccs("e2"))->boundingBox().contains(at("e7")))
        << "red's cannon moved to red's fifth file, black's fifth from its side";
    board->tapAt(at("i0"));
    board->tapAt(at("i1"));
    ASSERT_EQ(plies(), 2);
    EXPECT_EQ(board->match().history().back(), iccsToMove("a9a8"));
}

// A practice game as black with red to move: the engine's opening search
// outlives the board's new pieces.
TEST_F(BoardViewTest, AGameFromAPositionAsBlackOpensWithTheEnginesMove) {
    auto scripted = std::make_unique<ScriptedMatchEngine>();
    engine = scripted.get();
    board = std::make_unique<BoardView>(screen, std::move(scripted));
    ASSERT_TRUE(
        board->startFrom({kModeSenior, PlayerSide::Black, "3k5/9/9/9/9/9/9/9/4R4/5K3 w", {}}));
    advance(1.5f);
    EXPECT_TRUE(board->isTurned());
    ASSERT_EQ(engine->searches.size(), 1u);
    engine->answer(iccsToMove("e1e2"));
    advance(1.5f);
    EXPECT_EQ(plies(), 1);
    EXPECT_EQ(typeAt("e2"), 'R');
}

TEST_F(BoardViewTest, TwoPlayersSeeTheBoardTurnToTheMoverWhenChosen) {
    for (const char* choice : {"stays", "turns"}) {
        SCOPED_TRACE(choice);
        rt::settings().setString(kTurnBoardChoice, choice);
        start(kModeTwoPlayers, true);
        EXPECT_FALSE(board->isTurned());
        play("h2e2");
        advance(1.0f);
        EXPECT_EQ(board->isTurned(), std::string(choice) == "turns");
        play("h9g7");
        advance(1.0f);
        EXPECT_FALSE(board->isTurned());
        EXPECT_EQ(plies(), 2);
        EXPECT_TRUE(engine->searches.empty());
        board->takeBack();
        advance(1.0f);
        EXPECT_EQ(board->isTurned(), std::string(choice) == "turns");
        EXPECT_EQ(plies(), 1);
    }
}

TEST_F(BoardViewTest, SelectionRules) {
    start(kModePrimary, true);
    tap("h7");  // a black piece: nothing
    tap("e4");  // an empty point: nothing either
    EXPECT_EQ(screen.visibleMarkers(), 0);
    tap("h2");
    tap("b2");  // another red piece: selected instead
    tap("d3");  // not a cannon's move: refused, bounces
    EXPECT_EQ(plies(), 0);
    EXPECT_EQ(screen.effects, std::vector<std::string>{sounds::kIllegal});
    tap("h2");
    tap("e2");
    ASSERT_EQ(plies(), 1);
    EXPECT_EQ(board->match().history()[0], 0xA7AA);  // from h2 (0xAA) to e2 (0xA7)
}

// A slide only follows the game: the model has moved when it starts, and a
// tap during the engine's slide plays at once.
TEST_F(BoardViewTest, SlidesFollowTheGameAndTapsDuringThemPlay) {
    start(kModePrimary, true);
    play("h2e2");
    EXPECT_EQ(typeAt("e2"), 'C') << "the cell holds the piece before it lands";
    ASSERT_EQ(engine->searches.size(), 1u);
    engine->answer(iccsToMove("h9g7"));
    advance(0.7f);
    EXPECT_TRUE(board->isMoving()) << "black's piece waits, then slides";
    tap("b0");
    advance(1.5f);
    EXPECT_EQ(board->dottedMoves().size(), 2u) << "the selection outlives the landing";
    EXPECT_EQ(screen.visibleMarkers(), 5) << "the selection, the last move's marks, two dots";
    play("b2c2");
    EXPECT_EQ(plies(), 3) << "played during the slide";
    advance(2.0f);
    EXPECT_FALSE(board->isMoving());
    ChessPiece* cannon = board->pieceAt(*BoardPoint::ofIccs("c2"));
    ASSERT_NE(cannon, nullptr);
    EXPECT_TRUE(cannon->boundingBox().contains(placeOf("c2")));
    EXPECT_TRUE(board->pieceAt(*BoardPoint::ofIccs("g7"))->boundingBox().contains(placeOf("g7")));
    EXPECT_EQ(screen.effects,
              (std::vector<std::string>{sounds::kMove, sounds::kMove, sounds::kMove}));
}

TEST_F(BoardViewTest, RealEngineRepliesOnItsThread) {
    start(kModePrimary);
    play("h2e2");
    EXPECT_TRUE(board->match().isEngineThinking());
    advance(2.0f);
    EXPECT_EQ(plies(), 2);
    EXPECT_EQ(board->match().phase(), MatchPhase::HumanToMove);
    EXPECT_FALSE(board->isMoving());
}

TEST_F(BoardViewTest, TakebackPutsTheCapturedPieceBack) {
    start(kModePrimary, true);
    play("h2h9");                        // the cannon takes the knight
    engine->answer(iccsToMove("i9h9"));  // the rook takes back
    advance(3.0f);
    EXPECT_EQ(typeAt("h9"), 'r');
    ASSERT_TRUE(board->takeBack());
    EXPECT_EQ(typeAt("h9"), 'n');
    EXPECT_EQ(typeAt("h2"), 'C');
    EXPECT_EQ(typeAt("i9"), 'r');
    advance(1.5f);
    EXPECT_TRUE(board->pieceAt(*BoardPoint::ofIccs("h2"))->boundingBox().contains(placeOf("h2")));
}

// The marks follow the game back: the move now last, none at the start.
TEST_F(BoardViewTest, TakebackMarksTheMoveBefore) {
    start(kModePrimary, true);
    play("h2e2");
    engine->answer(iccsToMove("h9g7"));
    advance(3.0f);
    play("b2c2");
    engine->answer(iccsToMove("b9c7"));
    advance(3.0f);
    ASSERT_TRUE(board->takeBack());
    advance(2.0f);
    EXPECT_EQ(screen.markerPlaces(), (std::vector<rt::Vec2>{placeOf("h9"), placeOf("g7")}));
    ASSERT_TRUE(board->takeBack());
    advance(2.0f);
    EXPECT_EQ(screen.visibleMarkers(), 0);
}

// Shown first, a hint selects its piece with an arrow to its destination:
// a tap there or on the piece plays it; another piece chosen instead takes
// the arrow away.
TEST_F(BoardViewTest, AHintShownFirstWaitsForTheTap) {
    rt::settings().setString(kHintChoice, "show");
    struct Case {
        const char* tapped;
        bool plays;
    };
    for (const Case& c : {Case{"e2", true}, Case{"h2", true}, Case{"b2", false}}) {
        start(kModePrimary, true);
        ASSERT_TRUE(board->hint());
        engine->answer(iccsToMove("h2e2"));
        frame();
        EXPECT_EQ(plies(), 0) << c.tapped;
        EXPECT_TRUE(board->dottedMoves().empty()) << c.tapped;
        EXPECT_EQ(board->arrowMoves(), std::vector<uint16_t>{iccsToMove("h2e2")}) << c.tapped;
        tap(c.tapped);
        EXPECT_EQ(plies(), c.plays ? 1 : 0) << c.tapped;
        EXPECT_TRUE(board->arrowMoves().empty()) << c.tapped;
    }
    EXPECT_EQ(profile.getHintRest(), kInitHint - 3);
}

TEST_F(BoardViewTest, TheFinalPositionIsHeldThenTheResultComes) {
    start(kModePrimary, true);
    engine->forced = Verdict::RepetitionDraw;
    play("h2e2");
    EXPECT_TRUE(board->isHoldingFinalPosition());
    advance(1.0f);
    EXPECT_TRUE(screen.results.empty());
    advance(1.5f);
    EXPECT_FALSE(board->isHoldingFinalPosition());
    EXPECT_EQ(screen.results, std::vector<bool>{true});
    EXPECT_EQ(screen.effects, std::vector<std::string>{sounds::kMove});
}

// Moves made faster than their slides: the deciding one lands last, and
// the result follows it.
TEST_F(BoardViewTest, ADecidingMoveQueuedBehindOthersStillEndsInTheResult) {
    start(kModeEndGameBasic, true);
    play("b9b7");
    engine->answer(iccsToMove("b1b7"));
    play("c8c9");
    engine->forced = Verdict::OpponentHasNoMove;
    engine->answer(iccsToMove("b7b0"));
    ASSERT_TRUE(board->isHoldingFinalPosition());
    advance(4.0f);  // four slides, one after the other
    EXPECT_TRUE(screen.results.empty());
    advance(kFinalHoldSeconds);
    EXPECT_FALSE(board->isMoving());
    EXPECT_EQ(screen.results, std::vector<bool>{false});
    EXPECT_EQ(typeAt("b0"), 'r');
}

TEST_F(BoardViewTest, WithoutTheHoldTheResultComesOnLanding) {
    rt::settings().setBool(kAidFinalHold, false);
    start(kModePrimary, true);
    engine->forced = Verdict::RepetitionDraw;
    play("h2e2");
    advance(0.7f);
    EXPECT_EQ(screen.results, std::vector<bool>{true});
}

TEST_F(BoardViewTest, TheHoldCutShortStillGivesTheResult) {
    start(kModePrimary, true);
    engine->forced = Verdict::RepetitionDraw;
    play("h2e2");
    board->endHoldNow();
    EXPECT_EQ(screen.results, std::vector<bool>{true});
    advance(2.5f);
    EXPECT_EQ(screen.results, std::vector<bool>{true}) << "once";
}

TEST_F(BoardViewTest, DotsAreExactlyTheMovesTheJudgeAccepts) {
    start(kModeEndGameBasic);  // a crowded endgame: pins, checks and captures
    for (const char* from : {"b9", "h8", "c8", "e0"}) {
        tap(from);
        std::vector<uint16_t> dotted = board->dottedMoves();
        std::vector<uint16_t> accepted;
        for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
            const uint16_t move = moveBetween(*BoardPoint::ofIccs(from), *BoardPoint::ofCell(cell));
            const Verdict verdict =
                judgeMove(board->match().startFen(), board->match().history(), move);
            if (verdict != Verdict::BreaksRules && verdict != Verdict::LeavesKingAttacked)
                accepted.push_back(move);
        }
        std::sort(dotted.begin(), dotted.end());
        std::sort(accepted.begin(), accepted.end());
        EXPECT_EQ(dotted, accepted) << from;
    }
    // The king, held in by the horse and the facing king, gets no dot at all.
    EXPECT_TRUE(board->dottedMoves().empty());
    tap("e5");  // a tap that is no legal move clears them
    EXPECT_TRUE(board->dottedMoves().empty());
}

TEST_F(BoardViewTest, NoDotsWhenSwitchedOff) {
    rt::settings().setBool(kAidMoveDots, false);
    start(kModePrimary);
    tap("h2");
    EXPECT_TRUE(board->dottedMoves().empty());
}

TEST_F(BoardViewTest, ACheckIsSignalledUnlessSwitchedOff) {
    for (const bool on : {true, false}) {
        rt::settings().setBool(kAidCheckSign, on);
        start(kModeEndGameBasic);
        play("b9b7");  // the rook checks along rank 7
        advance(0.65f);
        EXPECT_EQ(screen.checks, on ? 1 : 0);
        EXPECT_EQ(screen.effects, std::vector<std::string>{sounds::kCheck});
        screen.checks = 0;
    }
}

TEST_F(BoardViewTest, HintsWinTheFirstBasicEndgame) {
    start(kModeEndGameBasic);
    for (int ply = 0; ply < 20 && !board->match().isOver(); ++ply) {
        board->hint();
        advance(2.0f);
    }
    ASSERT_TRUE(board->match().isOver());
    advance(kFinalHoldSeconds);
    EXPECT_EQ(board->match().outcome(), Outcome::RedWins);
    EXPECT_EQ(screen.results, std::vector<bool>{true});
    EXPECT_EQ(screen.effects.back(), sounds::kWin);
    EXPECT_EQ(board->match().deltaScore(), 50);
    EXPECT_EQ(board->match().deltaGold(), 20);
    EXPECT_EQ(profile.getScore(), 1050);
    EXPECT_EQ(profile.getGold(), 1020);
    EXPECT_EQ(profile.getGameTimes(), 1);
    EXPECT_LT(profile.getHintRest(), 10);
    // Taps after the end do nothing; a won game offers no revive.
    play("b9b8");
    EXPECT_FALSE(board->revive());
    EXPECT_EQ(board->match().phase(), MatchPhase::Over);
}

TEST_F(BoardViewTest, AResumedGameTakesBackItsCapturesToo) {
    SavedGame saved;
    saved.mode = kModePrimary;
    saved.fen = startingFen(kModePrimary, 0, 0);
    // The central cannon takes the pawn with check; an advisor blocks.
    for (const char* move : {"h2e2", "h7e7", "e2e6", "f9e8"})
        saved.moves.push_back(iccsToMove(move));
    board = std::make_unique<BoardView>(screen, std::make_unique<ScriptedMatchEngine>());
    board->resume(saved);
    advance(1.5f);
    EXPECT_EQ(plies(), 4);
    EXPECT_EQ(board->match().phase(), MatchPhase::HumanToMove);
    EXPECT_EQ(typeAt("e6"), 'C');
    EXPECT_EQ(typeAt("h2"), '.');
    ASSERT_TRUE(board->takeBack());
    advance(1.1f);
    EXPECT_EQ(plies(), 2);
    EXPECT_EQ(typeAt("e6"), 'p');  // the pawn the cannon took is back
    EXPECT_EQ(typeAt("e2"), 'C');
    EXPECT_EQ(typeAt("e7"), 'c');
    EXPECT_EQ(loadSavedGame()->moves.size(), 2u);
}

}  // namespace
