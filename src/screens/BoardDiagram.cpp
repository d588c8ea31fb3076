#include "screens/BoardDiagram.h"

#include "engine/GameReplay.h"
#include "engine/Interface.h"
#include "runtime/Sprite.h"
#include "screens/BoardArrow.h"
#include "screens/ChessPiece.h"

namespace {

constexpr const char* kBoardPicture = "images/board.png";
// The picture's frame around the points, as the game scene places them.
constexpr float kPictureMargin = 5;

enum Layer { kPicture, kMarks, kPieces, kDots, kArrows };

}  // namespace

BoardDiagram* BoardDiagram::create() {
    auto* diagram = new BoardDiagram;
    if (!diagram->init()) {
        delete diagram;
        return nullptr;
    }
    return diagram;
}

bool BoardDiagram::init() {
    rt::Sprite* picture = rt::Sprite::create(kBoardPicture);
    if (!picture) return false;
    const rt::Size size = picture->contentSize();
    setContentSize(size);
    picture->setAnchorPoint({0, 0});
    addChild(picture, kPicture);
    geometry_ = BoardGeometry::of({kPictureMargin, size.height - kPictureMargin}, size);
    return true;
}

void BoardDiagram::showPosition(const std::string& fen, const std::vector<uint16_t>& moves) {
    fen_ = fen;
    moves_ = moves;
    CE_FenToBoard(board_, reinterpret_cast<const unsigned char*>(fen_.c_str()), moves_.data(),
                  static_cast<int>(moves_.size()));
    selected_.reset();
    clearLayer(dotNodes_);
    dotted_.clear();
    clearLayer(pieceNodes_);
    clearLayer(markNodes_);
    for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
        const BoardPoint point = *BoardPoint::ofCell(cell);
        const char letter = pieceAt(point);
        if (letter == '0') continue;
        ChessPiece* piece = ChessPiece::createChess(letter);
        piece->setPosition(placeOf(point));
        addChild(piece, kPieces);
        pieceNodes_.push_back(piece);
    }
    if (!moves_.empty()) {
        addFrame(kPieceIndicator, moveSource(moves_.back()), kMarks);
        addFrame(kPieceIndicator, moveTarget(moves_.back()), kMarks);
    }
}

void BoardDiagram::select(std::optional<BoardPoint> point) {
    clearLayer(dotNodes_);
    dotted_.clear();
    selected_ = point;
    if (!point) return;
    addFrame(kPieceSelect, *point, kDots);
    dotted_ = legalMovesFrom(fen_.c_str(), moves_.data(), static_cast<int>(moves_.size()),
                             point->square());
    for (const uint16_t move : dotted_) {
        const BoardPoint target = moveTarget(move);
        addFrame(pieceAt(target) == '0' ? kPieceDot : kPieceRing, target, kDots);
    }
}

void BoardDiagram::showArrows(const std::vector<Arrow>& arrows) {
    clearLayer(arrowNodes_);
    arrows_.clear();
    for (const Arrow& arrow : arrows) {
        if (arrow.move == 0) continue;
        BoardArrow* node =
            BoardArrow::create(placeOf(moveSource(arrow.move)), placeOf(moveTarget(arrow.move)),
                               arrow.color, arrowShape_);
        addChild(node, kArrows);
        arrowNodes_.push_back(node);
        arrows_.push_back(arrow);
    }
}

void BoardDiagram::clearLayer(std::vector<rt::Node*>& nodes) {
    for (rt::Node* node : nodes) removeChild(node);
    nodes.clear();
}

rt::Sprite* BoardDiagram::addFrame(const char* frame, BoardPoint point, int z) {
    rt::Sprite* sprite = rt::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(placeOf(point));
    addChild(sprite, z);
    std::vector<rt::Node*>& layer = z == kMarks ? markNodes_ : dotNodes_;
    layer.push_back(sprite);
    return sprite;
}
