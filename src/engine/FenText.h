#pragma once

// A strict reading of FEN text for callers outside the game (the command
// line, the UCCI loop). fromFen itself is lenient by design and falls back
// to the standard opening silently; these callers instead want to tell the
// user what is wrong.

#include <string>
#include <string_view>

// What makes the text unusable as a position, or an empty string when it
// can be played: ten ranks of nine files, piece letters KABNRCP / kabnrcp,
// no more pieces of a kind than the starting set, one king of each side
// (in the words of countProblem) and
// a side field of "w", "r" or "b" one blank after the placement (no side
// field at all means red).
std::string fenProblem(std::string_view fen);
