#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The analysis board on a game: its start, its moves, and the ply shown
// first (0 the start).
void openAnalysisBoard(const std::string& fen, const std::vector<uint16_t>& moves, int ply);
