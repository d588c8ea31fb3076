#pragma once

#include "runtime/Sprite.h"

// Frames of the sheet "games.plist" for the markers.
constexpr const char* kPieceSelect = "select.png";
constexpr const char* kPieceIndicator = "indicator.png";
// A legal destination of the selected piece: empty, or holding a capture.
constexpr const char* kPieceDot = "dot.png";
constexpr const char* kPieceRing = "ring.png";

// The blank placeholder: stands where a ply captured nothing.
constexpr int kPieceBlank = 'e';

// A piece on the board: a sprite that knows its FEN letter ('K', 'r', …),
// or the blank placeholder 'e'.
class ChessPiece : public rt::Sprite {
public:
    static ChessPiece* createChess(int type);
    // The frame a type shows; a type not in the table shows the red king.
    static const char* getPieceName(int type);
    // The size of a piece picture, measured once from the red king's frame.
    static float getChessWidth();
    static float getChessHeight();

    int getPcType() const { return type_; }
    void setPcType(int type) { type_ = type; }

    // Red pieces carry the upper-case letters.
    bool isRed() const { return type_ <= 'Y'; }
    bool isBlank() const { return type_ == kPieceBlank; }

private:
    ChessPiece() = default;

    int type_ = 0;
};
