#pragma once

// review [--ms N] FEN MOVES: every move of the game graded, one line each,
// "PLY MOVE GRADE SCORE BEST": GRADE one of best, good, inaccuracy,
// mistake, blunder; SCORE the evaluation after the move from red's side,
// "cp N" or "mate N" (N red's moves to mate, negative for black's; "mate
// 0" and "mate -0" after the mating move); BEST the engine's move where the
// move was played. N is each position's budget in milliseconds as the game
// gives it, at most half of it searched (300 unless given). Returns the
// exit status: 0 done, 2 unreadable arguments.

#include <iosfwd>
#include <string>
#include <vector>

int reviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
