#pragma once

// Whether a position can arise in a game at all, and if not, why. The board
// editor names the reason to the player; every reader of outside FEN text
// refuses such a position before the search sees it, because the search
// and the move lists rely on one king a side, the starting set at most and
// a side to move whose opponent is not already in check.

#include <cstdint>
#include <string>

class CCGameData;

enum class PositionFault : uint8_t {
    None,
    NoKing,                // a side without its king
    TwoKings,              // a side with more than one king
    TooManyPieces,         // more of a kind than a side starts with
    PieceOffItsPoints,     // a piece where its moves never lead (two soldiers
                           // on one file before the river among them)
    KingsFacing,           // nothing between the kings on one file
    SideNotToMoveInCheck,  // the side that just moved left its king attacked
};

struct PositionProblem {
    PositionFault fault = PositionFault::None;
    // For the log and the tool, such as "black has no king" or "the red
    // elephant on d0 stands where an elephant never can"; empty for None.
    std::string message;
};

// The first fault of the position, in the order of PositionFault.
PositionProblem positionProblem(const CCGameData& pos);

// The pieces of each side by type, as a FEN or the editor's tray counts them.
using PieceCounts = int[2][7];

// NoKing, TwoKings or TooManyPieces for the counts, else None: the part of
// the check that the strict FEN reader makes before fromFen, which cannot
// hold more than the starting set.
PositionProblem countProblem(const PieceCounts& counts);
