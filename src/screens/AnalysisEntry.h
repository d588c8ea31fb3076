#pragma once

// The one way into the analysis board: the game from its start FEN with
// its moves, shown at a ply (0 the start position), the board turned for a
// game the player played as black. Back returns to the screen that called
// it.

#include <cstdint>
#include <string>
#include <vector>

void openAnalysisBoard(const std::string& fen, const std::vector<uint16_t>& moves, int ply,
                       bool fromBlack);
