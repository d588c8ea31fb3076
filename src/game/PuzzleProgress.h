#pragma once

#include <cstdint>

// The endgame modes are puzzles: red, to move, is to win from a set
// position. A ladder position counts as solved once red has won it; the
// ladder moves on only then, one position at a time, so the positions
// before the ladder's index are the solved ones. A ladder played through
// to its end stays solved for good while its index starts over.

// Modes 4-9: the two ladders and the classical endgames.
bool isPuzzleMode(int32_t mode);
// Positions of the ladder of `mode`; 0 outside the ladders.
int32_t ladderSize(int32_t mode);
// The red moves of the recorded shortest forced mate of a ladder position;
// 0 where none is recorded (the basic ladder, the classical endgames).
int recordedMateMoves(int32_t mode, int32_t ladderIndex);
// Positions of the ladder the profile has solved.
int32_t solvedCount(int32_t mode);
bool isWholeLadderSolved(int32_t mode);
// Whether the profile has solved that position before (never outside the
// ladders).
bool isPuzzleSolved(int32_t mode, int32_t ladderIndex);
// Whether the player may play that ladder position: a solved one, or the
// next to solve; the ones past it are locked.
bool isPuzzleOpen(int32_t mode, int32_t ladderIndex);
