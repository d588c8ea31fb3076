#pragma once

// The flat interface through which the game uses the engine. No game is kept
// between calls: each judging or searching call gets the game's starting FEN
// and its whole move list, rebuilds the position and then judges or searches.
// One process-wide engine and one position are shared by all calls, which
// must come from one thread and must not overlap.
//
// Move lists longer than CCStatic::MAX_GAME_MOVES (1024) or with a negative
// count are refused: CE_MakeMove answers Verdict::BreaksRules, CE_BestMove 0,
// and CE_FenToBoard
// writes nothing. A null or unreadable FEN is the standard opening, and so is
// a position that cannot arise in a game (positionProblem). A listed
// move that breaks the movement rules, leaves the board or leaves its own
// king attacked is skipped, and the rest are played on the position reached.

#include <cstdint>
#include <string>

#include "engine/RuleSet.h"
#include "engine/SearchLimits.h"
#include "engine/Static.h"

class CCEngine;
class CCGameData;

// What CE_MakeMove rules about a move, seen from the player making it. The
// numbers are part of the interface: the headless dump and the engine tool
// print them.
enum class Verdict : uint8_t {
    Legal = 0,                       // no check, no ruling
    BreaksRules = 1,                 // breaks the movement rules
    LeavesKingAttacked = 2,          // leaves the own king attacked
    OpponentCheckedPerpetually = 3,  // the mover wins
    MoverCheckedPerpetually = 4,     // the mover loses
    RepetitionDraw = 5,              // repetition without one-sided check
    OpponentHasNoMove = 6,           // the mover wins
    Check = 7,                       // the opponent is in check and has a move
    OpponentChasedPerpetually = 8,   // the mover wins (Asian rules)
    MoverChasedPerpetually = 9,      // the mover loses (Asian rules)
};

void CE_Create();
void CE_Recycle();
// Fills a 256-byte mirror ('0' empty, otherwise the FEN letter) and plays the
// first count moves on it without checking them.
void CE_FenToBoard(unsigned char* board, const unsigned char* fen, const uint16_t* moves,
                   int count);
Verdict CE_MakeMove(const unsigned char* fen, const uint16_t* moves, int count, uint16_t move);
// The same verdict under a chosen rule set. Under the Asian rules a move that
// brings a position back for the third time with the same side to move is
// judged by AsianRepetition.h before anything but mate, check included, so
// a check that completes a forbidden perpetual loses.
Verdict CE_MakeMove(const unsigned char* fen, const uint16_t* moves, int count, uint16_t move,
                    RuleSet rules);
// The move chosen within half of ms (the clock is read inside the search);
// 0 when there is no legal move.
int CE_BestMove(const unsigned char* fen, const uint16_t* moves, int count, long ms);
int CE_BestMove(const unsigned char* fen, const uint16_t* moves, int count, long ms, RuleSet rules);
// The position after the moves, with its side to move, as FEN. A refused
// list is treated as an empty one.
std::string CE_PositionFen(const unsigned char* fen, const uint16_t* moves, int count);
// The same search on an engine and position of the caller's own, under any
// limits: what a thread searching beside the shared objects uses.
int CE_BestMoveOn(CCEngine& searcher, CCGameData& pos, const unsigned char* fen,
                  const uint16_t* moves, int count, const SearchLimits& limits);
uint8_t CE_SRC(uint16_t move);
uint8_t CE_DST(uint16_t move);
