// How a game shows itself: pieces arriving, markers and sounds, and the
// board dump of the log.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game/ChessPiece.h"
#include "game/Game.h"
#include "game/GameScreen.h"
#include "runtime/ActionInterval.h"
#include "runtime/Log.h"

void Game::initBoard() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int animation = std::rand() % kAnimCounts;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 9; ++column)
            if (board[(row + 3) * 16 + column + 3] != '0')
                createAndAnimateChess(animation, row, column);
}

void Game::createAndAnimateChess(int animation, int row, int column) {
    ChessPiece* piece = ChessPiece::createChess(board[(row + 3) * 16 + column + 3]);
    const rt::Vec2 place = positionOfChess(row, column);
    piece->setPosition(place);
    switch (animation) {
        case kAnimUp: {
            const float y0 = place.y - 0.5f * winSize.height;
            piece->setPositionY(y0);
            piece->runAction(getFromBottomToTop(y0, place.y));
            break;
        }
        case kAnimScale:
            piece->setScale(0);
            piece->runAction(getScaleAction());
            break;
        case kAnimDrop: {
            const float y0 = place.y + 0.5f * winSize.height;
            piece->setPositionY(y0);
            piece->runAction(getFromTopToBottom(y0, place.y));
            break;
        }
        default:
            break;
    }
    screen_->addSprite(piece);
    pieces[row * 9 + column] = piece;
}

rt::Vec2 Game::positionOfChess(int row, int column) const {
    return {boardLeftTop.x + cellWidth * column + halfPieceWidth,
            boardLeftTop.y - cellHeight * row - halfPieceHeight};
}

// A dropping piece takes longer the higher its cell: y0 / (2 x window height).
rt::ActionInterval* Game::getFromTopToBottom(float y0, float y) {
    return rt::MoveBy::create(y0 / (2 * winSize.height), {0, y - y0});
}

rt::ActionInterval* Game::getFromBottomToTop(float y0, float y) {
    return rt::MoveBy::create(std::fabs(y0) / winSize.height, {0, y - y0});
}

rt::ActionInterval* Game::getScaleAction() {
    return rt::ScaleTo::create(1.0f, 1.0f, 1.0f);
}

void Game::showSelectIndicator(uint8_t cell) {
    selectMarker->setPosition(positionOfChess(cell / 9, cell % 9));
    selectMarker->setVisible(true);
}

void Game::hideSelectIndicator() {
    selectMarker->setVisible(false);
}

void Game::showMoveIndicator(uint16_t) {
    fromMarker->setPosition(positionOfChess(fromRow, fromCol));
    fromMarker->setVisible(true);
    toMarker->setPosition(positionOfChess(toRow, toCol));
    toMarker->setVisible(true);
}

void Game::hideMoveIndicator() {
    fromMarker->setVisible(false);
    toMarker->setVisible(false);
}

void Game::playEffect(const std::string& name) {
    screen_->playEffect(name);
}

void Game::printBoard() const {
    for (int row = 0; row < 10; ++row) {
        std::string rank;
        for (int column = 0; column < 9; ++column) {
            const unsigned char piece = board[(row + 3) * 16 + column + 3];
            rank += piece == '0' ? std::string("[ ]  ") : std::string("[") + char(piece) + "]  ";
        }
        rt::log("%s", rank.c_str());
    }
    rt::log("----------------------------------------------");
}
