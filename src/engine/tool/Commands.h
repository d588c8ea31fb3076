#pragma once

// The one-shot commands of the engine tool. Each writes its answer to out,
// a reason to err when its arguments cannot be read, and returns the exit
// status (0 done, 2 unreadable arguments). A FEN must be well formed and
// every move of MOVES must be legal in turn, at most 256 of them.

#include <iosfwd>
#include <string>
#include <vector>

// perft FEN DEPTH: "DEPTH NODES MILLISECONDS" for every depth from 1 to
// DEPTH (at most 8).
int perftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// judge FEN MOVES MOVE: the verdict of CE_MakeMove.
int judgeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// result [--rules asian|game] FEN MOVES: how the game stands after MOVES,
// "red wins: ...", "black wins: ...", "draw: ..." or "ongoing: ...".
int resultCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// best FEN MOVES MILLISECONDS: "bestmove ICCS depth D score S nodes N".
int bestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// notation FEN MOVES: "ICCS CHINESE WXF" for every move, in order.
int notationCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// moves FEN TEXT: the moves of TEXT, written in Chinese notation, WXF or
// ICCS (move numbers, results and comments left out), as ICCS on one line;
// the first one that cannot be read or played is named by its number and
// text.
int movesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// bench [--rules asian|game]: the fixed positions, their total node count
// and the speed.
int benchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
