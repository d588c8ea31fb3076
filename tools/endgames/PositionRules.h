#pragma once

// What makes a composed endgame a position that can stand on the board with
// red to move, and what makes two of them the same puzzle.

#include <string>
#include <vector>

class CCGameData;

namespace endgames {

// Why the position cannot arise in a game with red to move, or an empty text
// when it can: red to move, and the engine's positionProblem.
std::string positionFault(CCGameData& pos);

// The placement field of a table FEN, or an empty text when the FEN is not in
// the table's form (ten ranks of nine files, then " w" and nothing more).
std::string placementOf(const std::string& fen);

// The 90 points of a placement in the table's form, rank by rank from black's
// back rank, 0 where a point is empty.
std::vector<char> placementCells(const std::string& placement);

// The placement field that writes those 90 points.
std::string placementFromCells(const std::vector<char>& cells);

// The placement reflected left to right, file a to file i.
std::string mirroredPlacement(const std::string& placement);

// One name for a position and its mirror image, so that both count as the same.
std::string distinctnessKey(const std::string& fen);

// Red's attacking pieces (chariots, horses, cannons, pawns; advisors and
// elephants left out) as letters in the order RNCP: the material a puzzle
// is mostly known by.
std::string redAttackers(const std::string& fen);

// Black's king alone, or four pieces on the board all told: a technique
// exercise more than a puzzle.
bool isBareTechnique(const std::string& fen);

}  // namespace endgames
