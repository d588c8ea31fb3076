#pragma once

// A point of the board, the one way the game names where a piece stands.
// Row 0 is the top rank of the screen (black's back rank), column 0 the
// left file; the other names of the same point are converted here only:
//   cell         row × 9 + column, 0-89 (the board view's slots);
//   engine square (row + 3) × 16 + (column + 3), the engine's 16 × 16 board
//                with its three-square margin;
//   ICCS text    "h2": files a-i from red's left, ranks 0-9 from red's side.
// The screen point of a board point goes through the board's geometry
// (BoardGeometry.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BoardPoint {
    static constexpr int kRows = 10;
    static constexpr int kColumns = 9;
    static constexpr int kCells = kRows * kColumns;

    int row = 0;
    int column = 0;

    static std::optional<BoardPoint> at(int row, int column);
    static std::optional<BoardPoint> ofCell(int cell);
    static std::optional<BoardPoint> ofSquare(uint8_t square);
    static std::optional<BoardPoint> ofIccs(std::string_view text);

    int cell() const { return row * kColumns + column; }
    uint8_t square() const { return static_cast<uint8_t>((row + 3) * 16 + column + 3); }
    std::string iccs() const;

    bool operator==(const BoardPoint&) const = default;
};

// A move of the engine's encoding: the start square in the low byte, the
// target square in the high byte.
uint16_t moveBetween(BoardPoint from, BoardPoint to);
// The start and target points of a move; a square off the board gives the
// top-left corner, which no move of a judged game names.
BoardPoint moveSource(uint16_t move);
BoardPoint moveTarget(uint16_t move);
