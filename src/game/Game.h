#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Interface.h"
#include "game/EngineWorker.h"
#include "game/GameMode.h"
#include "game/ScoreTable.h"
#include "runtime/Geometry.h"
#include "runtime/Ref.h"

class ChessPiece;
class GameScreen;
struct SavedGame;
namespace rt {
class Node;
class Sprite;
class Touch;
class ActionInterval;
}  // namespace rt

// Results of a finished game.
constexpr int kStateWin = 1;
constexpr int kStateFail = 2;
constexpr int kStateNotChange = 3;  // a draw; counts as not lost

// Start animations of the pieces, one chosen per game for all of them.
constexpr int kAnimUp = 0;
constexpr int kAnimScale = 1;
constexpr int kAnimDrop = 2;
constexpr int kAnimCounts = 3;

// The plies a game may hold; a game that reaches it without a verdict ends
// as a draw, since the history has no room for another move.
constexpr int kMaxGamePlies = 256;

// One game on the board: the human (red) taps, every move is judged by the
// engine and animated, the engine (black) replies, and the game ends on a
// verdict. Hint, takeback and revive work on the same history. Everything
// runs on the main thread except the searches, which an EngineWorker runs
// beside it; their moves come back on the main thread.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static ChessGameMode getGameMode();
    static void setGameMode(ChessGameMode mode);

    int getState() const { return state; }
    void setState(int value) { state = value; }
    rt::Size getBoardSize() const { return boardSize; }
    void setBoardSize(rt::Size size) { boardSize = size; }
    rt::Vec2 getVec2() const { return boardLeftTop; }
    void setVec2(rt::Vec2 leftTop) { boardLeftTop = leftTop; }

    // Geometry and markers on `screen`, then the first game.
    void init(GameScreen& screen);
    // A fresh game; an unfinished one kept in the store is forgotten.
    void newGame();
    // The saved game's position, history and turn instead (the mode is set
    // by the caller; loadSavedGame has checked the game replays).
    void resumeGame(const SavedGame& saved);
    // Keeps the game in the store as it stands now.
    void saveProgress() const;
    void nextGame();
    void restartGame();
    void cleanBoard();
    void initParams();
    void initFen();
    int calcMaxSearchTime() const;

    bool onTouchBegan(rt::Touch& touch);
    void onTouchEnded(rt::Touch& touch);
    // The tap at a point of the design area, as the touch handler sees it.
    void tapAt(rt::Vec2 point);

    int getMatrixIndex(rt::Vec2 point) const;
    static uint8_t getBidxWithMidx(int cell);
    void selectPieceHandler(int cell);
    void humanMakeMove(uint16_t move);
    void aiMakeMove();

    void judgeMMR(uint8_t side, uint16_t move, Verdict verdict);
    void mmrOk(uint8_t side, uint16_t move);
    void mmrIllegalRule(uint8_t side, uint16_t move);
    void mmrIllegalCheck(uint8_t side, uint16_t move);
    void mmrOppFaul(uint8_t side, uint16_t move);
    void mmrSelfFaul(uint8_t side, uint16_t move);
    void mmrNotChangeDraw(uint8_t side, uint16_t move);
    void mmrCheckMateWin(uint8_t side, uint16_t move);
    void mmrCheckMate(uint8_t side, uint16_t move);

    void moveChess(uint8_t side, uint16_t move);
    void moveCallback(rt::Node* sprite);
    void moveAndBack(uint16_t move);
    // A move of the player's that would lose by the repetition rules is
    // shown, taken back and warned of, once (RepetitionNotice.h).
    bool warnBeforeForbiddenRepeat(uint16_t move, Verdict verdict);

    void gameHint();
    void gameTakeback();
    void turnToHumanTakeback();
    void takebackMoveCallback(rt::Node* sprite);
    void relifeGame();

    bool hasAction() const;
    // The engine is searching, for its reply or for a hint; taps, hints and
    // takebacks wait until it has answered.
    bool isEngineThinking() const;

    int getDeltaScore() const { return deltaScore; }
    int getDeltaGold() const { return deltaGold; }
    void calcScoreAndGold();
    void calcScoreAndGold(const ScoreGold* wins, const ScoreGold* fails);
    // Books a finished game as one change of the profile: counted, its score
    // and gold, and after a game not lost the endgame ladder moved on
    // (basicLadderDone tells whether the basic ladder wrapped).
    void bookResult();

    // Board presentation.
    void initBoard();
    void createAndAnimateChess(int animation, int row, int column);
    rt::Vec2 positionOfChess(int row, int column) const;
    rt::ActionInterval* getFromTopToBottom(float y0, float y);
    rt::ActionInterval* getFromBottomToTop(float y0, float y);
    rt::ActionInterval* getScaleAction();
    void showSelectIndicator(uint8_t cell);
    void hideSelectIndicator();
    void showMoveIndicator(uint16_t move);
    void hideMoveIndicator();
    void playEffect(const std::string& name);
    void printBoard() const;

    // Board aids (BoardAids.cpp), each behind its switch.
    void showMoveDots(uint8_t square);
    void hideMoveDots();
    void signalCheck();
    // The end of a game: the result now, or after the final position has
    // been held for a moment.
    void announceEnd();
    void cancelFinalHold();
    // The moves whose destinations carry a dot now.
    std::vector<uint16_t> dottedMoves() const;
    bool isHoldingFinalPosition() const { return holdingFinalPosition; }

    // Read-only views for the screen's display and the test driver.
    const char* startingFen() const { return fen; }
    const uint16_t* history() const { return moves; }
    int getMoveCount() const { return moveCount; }
    Verdict getLastVerdict() const { return lastVerdict; }
    bool isGameOver() const { return isOver; }
    bool isHumanTurn() const { return humanTurn; }
    // The piece on a cell, or null.
    ChessPiece* pieceAt(int cell) const;

private:
    void append(uint16_t move);
    void endGame(uint8_t side, uint16_t move, int redState);
    void refreshBoard();
    void cellsOfMove(uint16_t move);
    void keepCaptured(ChessPiece* captured);
    void takebackStep();
    ChessPiece* newBlank() const;
    void reportEnd();
    void keepCapturesOfHistory();

    GameScreen* screen_ = nullptr;

    int state = 0;
    rt::Size winSize;
    const char* fen = nullptr;
    unsigned char board[256] = {};
    uint16_t* moves = nullptr;
    int moveCount = 0;
    rt::Size boardSize;
    rt::Vec2 boardLeftTop;
    float cellWidth = 0, cellHeight = 0, halfPieceWidth = 0, halfPieceHeight = 0;
    ChessPiece** pieces = nullptr;
    void askEngine(EngineWorker::Reply reply);
    void playEngineMove(uint16_t move);
    void playHint(uint16_t move);

    std::unordered_map<uint8_t, rt::RefPtr<ChessPiece>> capturedByPly;
    uint32_t selectedSquare = 0;
    int maxSearchTime = 0;
    Verdict lastVerdict = Verdict::Legal;
    bool humanTurn = true;
    bool isOver = false;
    bool freeTakeback = false;
    uint16_t warnedMove = 0;
    int warnedAtPly = -1;
    uint8_t fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;
    rt::Sprite* selectMarker = nullptr;
    rt::Sprite* fromMarker = nullptr;
    rt::Sprite* toMarker = nullptr;
    int deltaScore = 0, deltaGold = 0;

    struct MoveDot {
        rt::Sprite* sprite;
        uint16_t move;
    };
    std::vector<MoveDot> moveDots;
    bool holdingFinalPosition = false;
    // Started with the first search; destroyed first, which ends it.
    std::unique_ptr<EngineWorker> engineWorker;
};
