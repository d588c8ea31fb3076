#include "game/BoardPoint.h"

#include "engine/Notation.h"

std::optional<BoardPoint> BoardPoint::at(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return std::nullopt;
    return BoardPoint{row, column};
}

std::optional<BoardPoint> BoardPoint::ofCell(int cell) {
    if (cell < 0 || cell >= kCells) return std::nullopt;
    return BoardPoint{cell / kColumns, cell % kColumns};
}

std::optional<BoardPoint> BoardPoint::ofSquare(uint8_t square) {
    return at((square >> 4) - 3, (square & 15) - 3);
}

std::optional<BoardPoint> BoardPoint::ofIccs(std::string_view text) {
    const auto iccs = readIccsSquare(text);
    if (!iccs) return std::nullopt;
    return at(kRows - 1 - iccs->rank, iccs->file);
}

std::string BoardPoint::iccs() const {
    return {static_cast<char>('a' + column), static_cast<char>('0' + kRows - 1 - row)};
}

uint16_t moveBetween(BoardPoint from, BoardPoint to) {
    return static_cast<uint16_t>(to.square() << 8 | from.square());
}

BoardPoint moveSource(uint16_t move) {
    return BoardPoint::ofSquare(move & 0xFF).value_or(BoardPoint{});
}

BoardPoint moveTarget(uint16_t move) {
    return BoardPoint::ofSquare(move >> 8).value_or(BoardPoint{});
}
