#pragma once

#include <cstdint>

// Every starting position is a NUL-terminated FEN in a fixed 256-byte slot,
// red to move. The game keeps a pointer into these tables for a whole game.
constexpr int kFenSlotSize = 256;
constexpr int kInitEndgameBasic = 10;
// The senior table has one empty closing entry the ladder never reaches.
constexpr int kInitEndgameSenior = 3600;
constexpr int kEndgameClassicCount = 4;

extern const char kFullFen[kFenSlotSize];
extern const char kendfens_basics[kInitEndgameBasic][kFenSlotSize];
extern const char kendfens_seniors[kInitEndgameSenior][kFenSlotSize];
extern const char kendfens_classics[kEndgameClassicCount][kFenSlotSize];

// The proven mate of a senior entry: red, to move, forces mate (or stalemate)
// within `redMoves` red moves. With `checksOnly` the proof covers red's checking
// moves only (a continuous-check puzzle); otherwise `redMoves` is the shortest
// mate over all of red's moves. The empty closing entry records 0.
struct EndgameMate {
    uint8_t redMoves;
    bool checksOnly;
};
extern const EndgameMate kSeniorMates[kInitEndgameSenior];

// The starting FEN of a game in `mode`, given the two ladder indices the
// profile holds. A ladder index outside its table (a damaged store) falls
// back to the first position of that ladder, with a log line.
const char* startingFen(int32_t mode, int basicLadderIndex, int seniorLadderIndex);
