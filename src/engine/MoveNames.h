#pragma once

// Moves as players write them. Chinese: piece, file, 进/退/平 and a number
// (炮二平五, 马８进７), red's files counted in Chinese numerals from red's
// right, black's in full-width Arabic numerals from black's right. WXF, the
// English form: C2=5, H8+7. Two pieces of a kind on one file are told apart
// by 前/后 (+/-), three or more soldiers by 前/中/后 or 一/二/三…, and when
// two files hold several soldiers each the file number stands in for the
// piece. Advisors and elephants need no such word: only one of two on a
// file can make a given move.

#include <cstdint>
#include <string>
#include <vector>

class CCGameData;

struct MoveNames {
    std::string chinese;
    std::string wxf;
};

// The names of a move that obeys the movement rules in pos (the side to
// move's piece on its source square).
MoveNames nameMove(const CCGameData& pos, uint16_t move);

// The names of every move of a game, played from fen; empty when the FEN
// cannot be read, and cut before the first move that cannot be played.
std::vector<MoveNames> nameGame(const char* fen, const uint16_t* moves, int count);
