#pragma once

// Moves as players and other programs write them, read back on a position:
// Chinese notation in any of its character forms (炮二平五, 馬８進７, 俥一平二,
// 前炮退1, 中兵进一, 二兵平三), WXF (C2=5, h8+7, +C=5 or C+=5, R++3) and ICCS
// (h2e2, H2-E2). A move is read by naming every legal move with MoveNames
// and looking for the one the text names, so that what the game writes it
// reads back as the same move.

#include <cstdint>
#include <string>
#include <string_view>

class CCGameData;

// The legal move of the side to move that text names, or 0 when it names
// none or, written without its tandem word, more than one.
uint16_t readMove(CCGameData& pos, std::string_view text);

// The text in one alphabet: piece letters K A E H R C P (any character form
// of either side, N and B of WXF included), + - = for the actions, ASCII
// digits for every numeral, f m b for 前 中 后; empty when a character is
// none of these. "马８進７" and "h8+7" both give "H8+7".
std::string normalizedMove(std::string_view text);
