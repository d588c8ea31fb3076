#pragma once

// The lines the engine sends, in the two dialects it speaks. UCCI is the
// Xiangqi protocol; the UCI dialect follows what Xiangqi GUIs expect of UCI
// engines: the same FEN (ranks from black's side, "w" or "b" to move) and the
// same ICCS coordinates (a-i, 0-9 from red's side), with UCI's own words for
// the handshake, scores and a missing move.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SearchLimits.h"

enum class Dialect { Ucci, Uci };

// id, option and ok lines answering "ucci" or "uci".
std::vector<std::string> handshakeLines(Dialect dialect);

// "score 34" (UCCI); "score cp 34" or "score mate 3" (UCI).
std::string scoreText(Dialect dialect, int score);

// One completed iteration: depth, score, time, nodes, nps and pv.
std::string iterationLine(Dialect dialect, const SearchProgress& progress, int64_t ms);

// The root move being searched in a long iteration.
std::string currmoveLine(Dialect dialect, uint16_t move, int number);

// bestmove, with the expected reply and, in UCCI, the acceptance of an
// offered draw; with no move, "nobestmove" (UCCI) or "bestmove 0000" (UCI).
std::string answerLine(Dialect dialect, uint16_t move, uint16_t ponder, bool acceptDraw);
