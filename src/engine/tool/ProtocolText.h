#pragma once

// The lines the engine sends, in the two dialects it speaks. UCCI is the
// Xiangqi protocol; the UCI dialect follows what Xiangqi GUIs expect of UCI
// engines: the same FEN (ranks from black's side, "w" or "b" to move) and the
// same ICCS coordinates (files a-i, ranks 0-9 from red's side, as most Xiangqi
// UCI engines count them; Fairy-Stockfish counts ranks 1-10, so its h3e3 is
// our h2e2), with UCI's own words for the handshake, scores and a missing
// move. The UCI dialect also reports seldepth, multipv and hashfull.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SearchLimits.h"

enum class Dialect { Ucci, Uci };

// The most lines a multi-line search ranks (the MultiPV option).
inline constexpr int kMostLines = 64;
// What an answer quotes of a line or word it cannot read.
inline constexpr size_t kLongestEcho = 80;

// text itself, or its start and its length when it is longer than kLongestEcho.
std::string clippedEcho(std::string_view text);

// id, option and ok lines answering "ucci" or "uci".
std::vector<std::string> handshakeLines(Dialect dialect);

// "score 34" (UCCI); "score cp 34" or "score mate 3" (UCI).
std::string scoreText(Dialect dialect, int score);

// One completed iteration: depth, score, time, nodes, nps and pv; with UCI
// also seldepth, multipv and hashfull. A score of -MATE_VALUE, the side to
// move mated, is "mate 0" in UCI.
std::string iterationLine(Dialect dialect, const SearchProgress& progress, int64_t ms);

// The root move being searched in a long iteration.
std::string currmoveLine(Dialect dialect, uint16_t move, int number);

// bestmove, with the expected reply and, in UCCI, the acceptance of an
// offered draw; with no move, "nobestmove" (UCCI) or "bestmove 0000" (UCI).
std::string answerLine(Dialect dialect, uint16_t move, uint16_t ponder, bool acceptDraw);
