#include "game/Game.h"

#include <algorithm>
#include <cstdio>

#include "engine/Interface.h"
#include "engine/Static.h"
#include "game/BoardAids.h"
#include "game/ChessPiece.h"
#include "game/GameManager.h"
#include "game/GameScreen.h"
#include "game/SavedGame.h"
#include "game/StartingPositions.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Log.h"
#include "runtime/Touch.h"
#include "ui/Sounds.h"

namespace {

ChessGameMode gameMode = kModePrimary;

// Engine squares and screen cells: the playing area starts at rank 3, file 3.
int rowOfSquare(uint8_t square) {
    return (square >> 4) - 3;
}
int columnOfSquare(uint8_t square) {
    return (square & 15) - 3;
}
int cellOf(int row, int column) {
    return row * 9 + column;
}
uint8_t sourceOf(uint16_t move) {
    return move & 0xFF;
}
uint8_t targetOf(uint16_t move) {
    return move >> 8;
}

}  // namespace

Game::Game() = default;

Game::~Game() {
    delete[] pieces;
    delete[] moves;
}

ChessGameMode Game::getGameMode() {
    return gameMode;
}
void Game::setGameMode(ChessGameMode mode) {
    gameMode = mode;
}

void Game::init(GameScreen& screen) {
    screen_ = &screen;
    winSize = screen.getWinSize();
    boardSize = screen.getBoardSize();
    boardLeftTop = screen.getBoardLeftTop();

    selectMarker = rt::Sprite::createWithSpriteFrameName(kPieceSelect);
    fromMarker = rt::Sprite::createWithSpriteFrameName(kPieceIndicator);
    toMarker = rt::Sprite::createWithSpriteFrameName(kPieceIndicator);
    for (rt::Sprite** marker : {&selectMarker, &fromMarker, &toMarker}) {
        if (!*marker) *marker = rt::Sprite::create();
        (*marker)->setVisible(false);
        screen.addSprite(*marker);
    }
    newGame();
}

void Game::newGame() {
    forgetSavedGame();
    initParams();
    CE_FenToBoard(board, reinterpret_cast<const unsigned char*>(fen), moves, 0);
    initBoard();
    printBoard();
    CE_Create();
}

void Game::resumeGame(const SavedGame& saved) {
    cleanBoard();
    initParams();
    moveCount = static_cast<int>(std::min<size_t>(saved.moves.size(), kMaxGamePlies - 1));
    std::copy_n(saved.moves.begin(), moveCount, moves);
    keepCapturesOfHistory();
    refreshBoard();
    initBoard();
    printBoard();
    CE_Create();
    const bool blackStarts = std::string(fen).find(" b") != std::string::npos;
    humanTurn = (moveCount + (blackStarts ? 1 : 0)) % 2 == 0;
    const uint16_t last = moves[moveCount - 1];
    cellsOfMove(last);
    showMoveIndicator(last);
    // Cut short while the engine thought: it replies once the pieces are in.
    if (!humanTurn)
        fromMarker->runAction(rt::Sequence::create(
            {rt::DelayTime::create(1.2f), rt::CallFunc::create([this] { aiMakeMove(); })}));
}

// What every ply of the history took, for takebacks: a new sprite on its
// cell for a capture, a blank otherwise.
void Game::keepCapturesOfHistory() {
    unsigned char mirror[256];
    CE_FenToBoard(mirror, reinterpret_cast<const unsigned char*>(fen), moves, 0);
    for (int ply = 0; ply < moveCount; ++ply) {
        const uint8_t src = sourceOf(moves[ply]), dst = targetOf(moves[ply]);
        const bool capture = mirror[dst] != '0';
        ChessPiece* taken = capture ? ChessPiece::createChess(mirror[dst]) : newBlank();
        if (capture) taken->setPosition(positionOfChess(rowOfSquare(dst), columnOfSquare(dst)));
        capturedByPly[static_cast<uint8_t>(ply)] = taken;
        mirror[dst] = mirror[src];
        mirror[src] = '0';
    }
}

void Game::saveProgress() const {
    if (isOver || moveCount == 0) {
        forgetSavedGame();
        return;
    }
    SavedGame saved;
    saved.mode = gameMode;
    saved.ladderIndex = ladderIndexOf(gameMode);
    saved.seconds = screen_->secondsPlayed();
    saved.fen = fen;
    saved.moves.assign(moves, moves + moveCount);
    storeSavedGame(saved);
}

void Game::nextGame() {
    cleanBoard();
    // The last game's selection and move brackets belong to its board.
    hideSelectIndicator();
    hideMoveIndicator();
    newGame();
}

void Game::restartGame() {
    nextGame();
}

void Game::cleanBoard() {
    // Nothing of a search for this game may reach the next one.
    if (engineWorker) engineWorker->cancel();
    CE_Recycle();
    cancelFinalHold();
    if (fromMarker) fromMarker->stopAllActions();  // a resumed game's pending reply
    hideMoveDots();
    capturedByPly.clear();
    if (pieces) {
        for (int cell = 0; cell < 90; ++cell)
            if (pieces[cell]) screen_->removeSprite(pieces[cell]);
    }
    delete[] pieces;
    pieces = nullptr;
    delete[] moves;
    moves = nullptr;
}

void Game::initParams() {
    initFen();
    delete[] pieces;
    pieces = new ChessPiece*[90]();
    delete[] moves;
    moves = new uint16_t[kMaxGamePlies]();
    moveCount = 0;
    cellWidth = ChessPiece::getChessWidth() * 1.038f;
    cellHeight = ChessPiece::getChessHeight() * 1.08f;
    halfPieceWidth = ChessPiece::getChessWidth() * 0.5f;
    halfPieceHeight = ChessPiece::getChessHeight() * 0.5f;
    isOver = false;
    humanTurn = true;
    selectedSquare = 0;
    maxSearchTime = calcMaxSearchTime();
    rt::log("the max search time = %d", maxSearchTime);
    fromRow = fromCol = toRow = toCol = 0;
}

void Game::initFen() {
    auto& profile = GameManager::shared();
    fen = ::startingFen(gameMode, profile.getEndgameBasicLevelIdx(), profile.getEndLevelIdx());
}

int Game::calcMaxSearchTime() const {
    return CCStatic::MAX_SEARCH_TIME[maxSearchTimeIndex(gameMode)];
}

bool Game::onTouchBegan(rt::Touch&) {
    return true;
}

void Game::onTouchEnded(rt::Touch& touch) {
    tapAt(touch.location());
}

void Game::tapAt(rt::Vec2 point) {
    if (isOver || hasAction() || isEngineThinking()) return;
    const int cell = getMatrixIndex(point);
    if (cell >= 0) selectPieceHandler(cell);
}

int Game::getMatrixIndex(rt::Vec2 point) const {
    const float left = boardLeftTop.x, top = boardLeftTop.y;
    if (point.y > top || point.y < top - boardSize.height) return -1;
    if (cellWidth <= 0 || cellHeight <= 0) return -1;
    const int row = static_cast<int>((top - point.y) / cellHeight);
    const int column = static_cast<int>((point.x - left) / cellWidth);
    if (row < 0 || row > 9 || column < 0 || column > 8) return -1;
    return cellOf(row, column);
}

uint8_t Game::getBidxWithMidx(int cell) {
    return static_cast<uint8_t>(cell + (cell / 9) * 7 + 51);
}

ChessPiece* Game::pieceAt(int cell) const {
    return pieces && cell >= 0 && cell < 90 ? pieces[cell] : nullptr;
}

void Game::selectPieceHandler(int cell) {
    if (!boardAidOn(kAidLastMove)) hideMoveIndicator();
    ChessPiece* piece = pieces[cell];
    const bool redPiece = piece && !piece->isBlank() && piece->isRed();
    if (selectedSquare == 0) {
        if (!piece) {
            showSelectIndicator(cell);
        } else if (redPiece) {
            selectedSquare = getBidxWithMidx(cell);
            showSelectIndicator(cell);
            showMoveDots(static_cast<uint8_t>(selectedSquare));
        }
        return;
    }
    showSelectIndicator(cell);
    if (redPiece) {
        selectedSquare = getBidxWithMidx(cell);
        showMoveDots(static_cast<uint8_t>(selectedSquare));
        return;
    }
    hideMoveDots();
    humanMakeMove(static_cast<uint16_t>((getBidxWithMidx(cell) << 8) | (selectedSquare & 0xFF)));
    selectedSquare = 0;
}

void Game::humanMakeMove(uint16_t move) {
    judgeMMR(CCStatic::SIDE_RED, move,
             CE_MakeMove(reinterpret_cast<const unsigned char*>(fen), moves, moveCount, move));
}

void Game::aiMakeMove() {
    if (isOver) return;
    askEngine([this](uint16_t move) { playEngineMove(move); });
}

void Game::askEngine(EngineWorker::Reply reply) {
    if (!engineWorker) engineWorker = std::make_unique<EngineWorker>();
    engineWorker->search(fen, moves, moveCount, maxSearchTime, std::move(reply),
                         engineLevel(gameMode));
}

bool Game::isEngineThinking() const {
    return engineWorker && engineWorker->isThinking();
}

void Game::playEngineMove(uint16_t move) {
    if (move == 0) {
        // Only a position the verdicts should have ended comes here; asking
        // again would never end.
        rt::log("engine has no move to play");
        return;
    }
    const auto* start = reinterpret_cast<const unsigned char*>(fen);
    judgeMMR(CCStatic::SIDE_BLACK, move, CE_MakeMove(start, moves, moveCount, move));
    refreshBoard();
}

void Game::judgeMMR(uint8_t side, uint16_t move, Verdict verdict) {
    lastVerdict = verdict;
    switch (verdict) {
        case Verdict::Legal:
            std::printf("OK\n");
            mmrOk(side, move);
            break;
        case Verdict::BreaksRules:
            rt::log("着法不符合规则\n");
            mmrIllegalRule(side, move);
            break;
        case Verdict::LeavesKingAttacked:
            rt::log("着法不符合规则，送将\n");
            mmrIllegalCheck(side, move);
            break;
        case Verdict::OpponentCheckedPerpetually:
            rt::log("对方长打，本方胜\n");
            mmrOppFaul(side, move);
            break;
        case Verdict::MoverCheckedPerpetually:
            rt::log("本方长打，对方胜\n");
            mmrSelfFaul(side, move);
            break;
        case Verdict::RepetitionDraw:
            rt::log("双方不变着，和棋\n");
            mmrNotChangeDraw(side, move);
            break;
        case Verdict::OpponentHasNoMove:
            rt::log("将死对方，本方胜利\n");
            mmrCheckMateWin(side, move);
            break;
        case Verdict::Check:
            rt::log("将军！未将死");
            mmrCheckMate(side, move);
            break;
    }
}

void Game::mmrOk(uint8_t side, uint16_t move) {
    humanTurn = side != CCStatic::SIDE_RED;
    append(move);
    moveChess(side, move);
}

void Game::mmrCheckMate(uint8_t side, uint16_t move) {
    mmrOk(side, move);
}

void Game::mmrIllegalRule(uint8_t side, uint16_t move) {
    playEffect(sounds::kIllegal);
    if (side == CCStatic::SIDE_RED) {
        humanTurn = true;
        moveAndBack(move);
    } else {
        humanTurn = false;
        aiMakeMove();
    }
}

void Game::mmrIllegalCheck(uint8_t side, uint16_t move) {
    mmrIllegalRule(side, move);
}

void Game::mmrOppFaul(uint8_t side, uint16_t move) {
    endGame(side, move, side == CCStatic::SIDE_RED ? 1 : 2);
}

void Game::mmrSelfFaul(uint8_t side, uint16_t move) {
    endGame(side, move, side == CCStatic::SIDE_RED ? 2 : 1);
}

void Game::mmrNotChangeDraw(uint8_t side, uint16_t move) {
    endGame(side, move, kStateNotChange);
}

void Game::mmrCheckMateWin(uint8_t side, uint16_t move) {
    mmrOppFaul(side, move);
}

void Game::endGame(uint8_t side, uint16_t move, int result) {
    isOver = true;
    state = result;
    append(move);
    moveChess(side, move);
}

void Game::append(uint16_t move) {
    moves[moveCount++] = move;
    if (moveCount >= kMaxGamePlies && !isOver) {
        rt::log("对局已满%d步，和棋", kMaxGamePlies);
        isOver = true;
        state = kStateNotChange;
    }
    saveProgress();
}

void Game::cellsOfMove(uint16_t move) {
    fromRow = static_cast<uint8_t>(rowOfSquare(sourceOf(move)));
    fromCol = static_cast<uint8_t>(columnOfSquare(sourceOf(move)));
    toRow = static_cast<uint8_t>(rowOfSquare(targetOf(move)));
    toCol = static_cast<uint8_t>(columnOfSquare(targetOf(move)));
}

void Game::moveChess(uint8_t side, uint16_t move) {
    hideMoveDots();
    cellsOfMove(move);
    ChessPiece* mover = pieces[cellOf(fromRow, fromCol)];
    if (mover) {
        auto* step = rt::MoveTo::create(0.5f, positionOfChess(toRow, toCol));
        auto* done = rt::CallFunc::create([this, mover] { moveCallback(mover); });
        if (side == CCStatic::SIDE_RED)
            mover->runAction(rt::Sequence::create({step, rt::DelayTime::create(0.1f), done}));
        else
            mover->runAction(rt::Sequence::create({rt::DelayTime::create(0.7f), step, done}));
    }
    keepCaptured(pieces[cellOf(toRow, toCol)]);
    showMoveIndicator(move);
}

void Game::keepCaptured(ChessPiece* captured) {
    const auto ply = static_cast<uint8_t>(moveCount - 1);
    capturedByPly[ply] = captured ? captured : newBlank();
}

ChessPiece* Game::newBlank() const {
    return ChessPiece::createChess(kPieceBlank);
}

void Game::moveCallback(rt::Node*) {
    const int from = cellOf(fromRow, fromCol), to = cellOf(toRow, toCol);
    ChessPiece* target = pieces[to];
    if (lastVerdict == Verdict::Check) {
        playEffect(sounds::kCheck);
        signalCheck();
    } else if (lastVerdict == Verdict::OpponentHasNoMove) {
        playEffect(state == kStateWin || state == kStateNotChange ? sounds::kWin : sounds::kLose);
    } else {
        playEffect(target && !target->isBlank() ? sounds::kCapture : sounds::kMove);
    }
    if (target) screen_->removeSprite(target);

    hideSelectIndicator();
    pieces[to] = pieces[from];
    pieces[from] = nullptr;

    if (isOver) {
        bookResult();
        announceEnd();
    }
    refreshBoard();
    if (!humanTurn) aiMakeMove();
}

void Game::bookResult() {
    GameManager& profile = GameManager::shared();
    // The game counted, its reward and the ladder moving on are one change.
    profile.change([&] {
        profile.addOneGameTimes();
        calcScoreAndGold();
        if (state == kStateFail) return;
        if (gameMode == kModeEndGameBasic) profile.increaseOneEndgameBasicLevelIdx();
        if (gameMode == kModeEndGameSenior) profile.increameOneEndLevelIdx();
    });
}

void Game::refreshBoard() {
    CE_FenToBoard(board, reinterpret_cast<const unsigned char*>(fen), moves, moveCount);
}

void Game::moveAndBack(uint16_t move) {
    cellsOfMove(move);
    ChessPiece* mover = pieces[cellOf(fromRow, fromCol)];
    if (!mover) return;
    mover->runAction(
        rt::Sequence::create({rt::MoveTo::create(0.5f, positionOfChess(toRow, toCol)),
                              rt::MoveTo::create(0.25f, positionOfChess(fromRow, fromCol))}));
}

void Game::gameHint() {
    playEffect(sounds::kButton);
    if (isOver || hasAction() || isEngineThinking()) return;
    askEngine([this](uint16_t move) { playHint(move); });
}

void Game::playHint(uint16_t move) {
    if (move == 0) return;  // red has no move: the game is already decided
    const auto* start = reinterpret_cast<const unsigned char*>(fen);
    judgeMMR(CCStatic::SIDE_RED, move, CE_MakeMove(start, moves, moveCount, move));
    GameManager::shared().reduceHintRest(1);
}

void Game::gameTakeback() {
    playEffect(sounds::kButton);
    if (isOver || !humanTurn || hasAction() || isEngineThinking()) return;
    if (moveCount < 1) {
        rt::log("不能悔棋，因为回到起始点了");
        return;
    }
    takebackStep();
    if (freeTakeback)
        freeTakeback = false;
    else
        GameManager::shared().reduceTakebackRest(1);
}

void Game::takebackStep() {
    hideMoveDots();
    moveCount -= 1;
    const uint16_t undone = moves[moveCount];
    auto restored = capturedByPly.find(static_cast<uint8_t>(moveCount));
    if (restored != capturedByPly.end() && restored->second && !restored->second->parent())
        screen_->addSprite(restored->second.get());
    // The piece goes back: "from" is the cell it leaves, "to" its own cell.
    fromRow = static_cast<uint8_t>(rowOfSquare(targetOf(undone)));
    fromCol = static_cast<uint8_t>(columnOfSquare(targetOf(undone)));
    toRow = static_cast<uint8_t>(rowOfSquare(sourceOf(undone)));
    toCol = static_cast<uint8_t>(columnOfSquare(sourceOf(undone)));
    showMoveIndicator(undone);
    ChessPiece* mover = pieces[cellOf(fromRow, fromCol)];
    if (!mover) return;
    mover->runAction(rt::Sequence::create(
        {rt::MoveTo::create(0.5f, positionOfChess(toRow, toCol)),
         rt::CallFunc::create([this, mover] { takebackMoveCallback(mover); })}));
}

void Game::takebackMoveCallback(rt::Node*) {
    rt::log("AI悔棋结束");
    const int from = cellOf(fromRow, fromCol), to = cellOf(toRow, toCol);
    pieces[to] = pieces[from];
    auto restored = capturedByPly.find(static_cast<uint8_t>(moveCount));
    pieces[from] = restored != capturedByPly.end() ? restored->second.get() : nullptr;
    refreshBoard();
    saveProgress();
    if (humanTurn) {
        humanTurn = false;
        turnToHumanTakeback();
    } else {
        humanTurn = true;
    }
}

void Game::turnToHumanTakeback() {
    rt::log("轮到人回退");
    if (moveCount < 1) {
        rt::log("不能悔棋，因为回到起始点了");
        return;
    }
    takebackStep();
}

void Game::relifeGame() {
    isOver = false;
    freeTakeback = true;
    humanTurn = true;
    gameTakeback();
}

bool Game::hasAction() const {
    if (!pieces) return false;
    for (int cell = 0; cell < 90; ++cell)
        if (pieces[cell] && pieces[cell]->numberOfRunningActions() > 0) return true;
    return false;
}
