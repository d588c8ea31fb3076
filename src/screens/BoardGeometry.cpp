#include "screens/BoardGeometry.h"

#include "screens/ChessPiece.h"

BoardGeometry BoardGeometry::of(rt::Vec2 leftTop, rt::Size size) {
    BoardGeometry geometry;
    geometry.leftTop = leftTop;
    geometry.size = size;
    geometry.cellWidth = ChessPiece::getChessWidth() * 1.038f;
    geometry.cellHeight = ChessPiece::getChessHeight() * 1.08f;
    geometry.halfPieceWidth = ChessPiece::getChessWidth() * 0.5f;
    geometry.halfPieceHeight = ChessPiece::getChessHeight() * 0.5f;
    return geometry;
}

rt::Vec2 BoardGeometry::centre(BoardPoint point) const {
    return {leftTop.x + cellWidth * static_cast<float>(point.column) + halfPieceWidth,
            leftTop.y - cellHeight * static_cast<float>(point.row) - halfPieceHeight};
}

std::optional<BoardPoint> BoardGeometry::pointAt(rt::Vec2 screen) const {
    if (screen.y > leftTop.y || screen.y < leftTop.y - size.height) return std::nullopt;
    if (cellWidth <= 0 || cellHeight <= 0) return std::nullopt;
    // Truncated toward zero: a point a little left of the board is column 0.
    const int row = static_cast<int>((leftTop.y - screen.y) / cellHeight);
    const int column = static_cast<int>((screen.x - leftTop.x) / cellWidth);
    return BoardPoint::at(row, column);
}
