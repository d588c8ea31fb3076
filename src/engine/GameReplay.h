#pragma once

// A game played again on a position of its own, apart from the process-wide
// one of the engine interface, so that the board's aids and the game record
// never disturb (or wait for) a search.

#include <cstdint>
#include <memory>
#include <vector>

class CCGameData;

// The position after the moves, or null when the FEN cannot be set up or
// holds a position that cannot arise in a game (failedAt -1), or a move
// breaks the rules (failedAt its index).
std::unique_ptr<CCGameData> replayGame(const char* fen, const uint16_t* moves, int count,
                                       int* failedAt = nullptr);

// Every move of the side to move that the engine accepts: the movement rules
// and a king left safe.
std::vector<uint16_t> legalMoves(CCGameData& pos);

// The legal moves of the piece on square, after the game's moves.
std::vector<uint16_t> legalMovesFrom(const char* fen, const uint16_t* moves, int count,
                                     uint8_t square);
