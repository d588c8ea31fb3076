// The board's aids: legal-move dots, the check sign and the held final
// position. The dots come from the engine's own legality test on a replay
// of the game, so they show exactly the moves the judge will accept.
#include "game/BoardAids.h"

#include "engine/GameReplay.h"
#include "engine/Static.h"
#include "game/ChessPiece.h"
#include "game/Game.h"
#include "game/GameManager.h"
#include "game/GameScreen.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Settings.h"
#include "runtime/Sprite.h"

namespace {

constexpr int kFinalHoldTag = 0x4f1d;

int cellOfSquare(uint8_t square) {
    return ((square >> 4) - 3) * 9 + (square & 15) - 3;
}

}  // namespace

bool boardAidOn(const char* key) {
    return rt::settings().getBool(key, true);
}

void Game::showMoveDots(uint8_t square) {
    hideMoveDots();
    if (!boardAidOn(kAidMoveDots)) return;
    for (uint16_t move : legalMovesFrom(fen, moves, moveCount, square)) {
        const int cell = cellOfSquare(CCStatic::DST(move));
        const ChessPiece* there = pieces[cell];
        const bool capture = there && !there->isBlank();
        rt::Sprite* dot = rt::Sprite::createWithSpriteFrameName(capture ? kPieceRing : kPieceDot);
        if (!dot) continue;
        dot->setPosition(positionOfChess(cell / 9, cell % 9));
        screen_->addSprite(dot);
        moveDots.push_back({dot, move});
    }
}

void Game::hideMoveDots() {
    for (const MoveDot& dot : moveDots) screen_->removeSprite(dot.sprite);
    moveDots.clear();
}

std::vector<uint16_t> Game::dottedMoves() const {
    std::vector<uint16_t> shown;
    for (const MoveDot& dot : moveDots) shown.push_back(dot.move);
    return shown;
}

void Game::signalCheck() {
    if (boardAidOn(kAidCheckSign)) screen_->showCheck();
}

void Game::reportEnd() {
    holdingFinalPosition = false;
    hideMoveIndicator();
    const GameManager& profile = GameManager::shared();
    screen_->gameOver(state != kStateFail, profile.getScore(), profile.getGold());
}

void Game::announceEnd() {
    if (!boardAidOn(kAidFinalHold)) {
        reportEnd();
        return;
    }
    // The deciding move keeps its marks while the players see how it ended.
    holdingFinalPosition = true;
    auto* hold = rt::Sequence::create(
        {rt::DelayTime::create(kFinalHoldSeconds), rt::CallFunc::create([this] { reportEnd(); })});
    hold->setTag(kFinalHoldTag);
    fromMarker->runAction(hold);
}

void Game::cancelFinalHold() {
    if (fromMarker) fromMarker->stopActionByTag(kFinalHoldTag);
    holdingFinalPosition = false;
}
