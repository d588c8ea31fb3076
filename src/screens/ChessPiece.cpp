#include "screens/ChessPiece.h"

#include <iterator>

#include "runtime/SpriteFrame.h"

namespace {

constexpr int kPieceChars[] = {'K', 'A', 'B', 'N', 'R', 'C', 'P', 'e',
                               'k', 'a', 'b', 'n', 'r', 'c', 'p'};
constexpr const char* kPieceBitmaps[] = {"8.png",  "9.png",  "10.png", "11.png", "12.png",
                                         "13.png", "14.png", "15.png", "16.png", "17.png",
                                         "18.png", "19.png", "20.png", "21.png", "22.png"};
static_assert(std::size(kPieceChars) == std::size(kPieceBitmaps));

struct PieceSize {
    float width = 0;
    float height = 0;
};

const PieceSize& measuredSize() {
    static PieceSize size;
    if (size.width == 0) {
        rt::RefPtr<rt::Sprite> king = rt::Sprite::createWithSpriteFrameName(kPieceBitmaps[0]);
        if (king) size = {king->contentSize().width, king->contentSize().height};
    }
    return size;
}

}  // namespace

ChessPiece* ChessPiece::createChess(int type) {
    auto* piece = new ChessPiece;
    piece->setPcType(type);
    piece->setSpriteFrame(std::string_view(getPieceName(type)));
    return piece;
}

const char* ChessPiece::getPieceName(int type) {
    for (size_t i = 0; i < std::size(kPieceChars); ++i)
        if (kPieceChars[i] == type) return kPieceBitmaps[i];
    return kPieceBitmaps[0];
}

float ChessPiece::getChessWidth() {
    return measuredSize().width;
}
float ChessPiece::getChessHeight() {
    return measuredSize().height;
}
