#pragma once

// The board editor's position without its drawing: pieces put on points,
// taken off, moved between points, the side to move, and whether the whole
// can be a game position. Any piece may be put down any number of times;
// the check then names what no game can hold (a second king, a third
// chariot), so the player learns why instead of finding the tray empty.

#include <array>
#include <optional>
#include <string>

#include "engine/PositionValidity.h"
#include "game/BoardPoint.h"

class PositionSetup {
public:
    // An empty board, red to move.
    PositionSetup() = default;

    // A FEN as the game writes it; none for a text it cannot read
    // (a letter that names no piece, ranks or files miscounted).
    static std::optional<PositionSetup> fromFen(const std::string& fen);
    static PositionSetup startPosition();

    // The FEN letter on the point ('K', 'r', …), 0 when it is empty.
    char pieceAt(BoardPoint point) const { return cells_[point.cell()]; }
    // Puts the piece on the point, replacing what stood there; false for
    // a letter that names no piece.
    bool place(BoardPoint point, char piece);
    void remove(BoardPoint point);
    // Moves what stands on `from` to `to`, replacing what stood there.
    void move(BoardPoint from, BoardPoint to);
    void clear();

    bool redToMove() const { return redToMove_; }
    void setRedToMove(bool red) { redToMove_ = red; }

    // "rnbakabnr/9/... w"
    std::string fen() const;
    // The first reason the position cannot arise in a game; None when it can.
    PositionProblem problem() const;

private:
    std::array<char, BoardPoint::kCells> cells_{};
    bool redToMove_ = true;
};

// Whether the letter is one of the seven pieces of either side.
bool isPieceLetter(char piece);
