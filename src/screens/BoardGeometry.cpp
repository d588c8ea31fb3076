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

namespace {

BoardPoint opposite(BoardPoint point) {
    return {BoardPoint::kRows - 1 - point.row, BoardPoint::kColumns - 1 - point.column};
}

}  // namespace

rt::Vec2 BoardGeometry::centre(BoardPoint point) const {
    const BoardPoint seen = turned ? opposite(point) : point;
    return {leftTop.x + cellWidth * static_cast<float>(seen.column) + halfPieceWidth,
            leftTop.y - cellHeight * static_cast<float>(seen.row) - halfPieceHeight};
}

std::optional<BoardPoint> BoardGeometry::pointAt(rt::Vec2 screen) const {
    if (screen.y > leftTop.y || screen.y < leftTop.y - size.height) return std::nullopt;
    if (cellWidth <= 0 || cellHeight <= 0) return std::nullopt;
    // Truncated toward zero: a point a little left of the board is column 0.
    const int row = static_cast<int>((leftTop.y - screen.y) / cellHeight);
    const int column = static_cast<int>((screen.x - leftTop.x) / cellWidth);
    const std::optional<BoardPoint> seen = BoardPoint::at(row, column);
    return seen && turned ? std::optional<BoardPoint>(opposite(*seen)) : seen;
}
