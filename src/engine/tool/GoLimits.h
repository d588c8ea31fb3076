#pragma once

// The limits of a "go" command, in both dialects the tool speaks: the UCCI
// words (time, movestogo, increment, opptime, in seconds unless the GUI set
// usemillisec) and the UCI words (wtime, btime, winc, binc, movetime, in
// milliseconds), besides depth, nodes, mate, searchmoves, infinite, ponder
// and draw.
//
// Every figure is clamped before any arithmetic, so a GUI or a script that
// sends an absurd clock gets a long search, never an overflow.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SearchLimits.h"

struct GoRequest {
    // The bounds of the search; its callbacks and stop flag are not set here.
    SearchLimits limits;
    // The answer waits for "stop" (infinite) or "ponderhit" / "stop" (ponder).
    bool infinite = false;
    bool ponder = false;
    // The opponent offers a draw; the answer may accept it.
    bool drawOffered = false;
    // The only root moves to consider (searchmoves); empty for all of them.
    std::vector<uint16_t> searchMoves;
    // Not empty when the command cannot be read: no search is started.
    std::string problem;
};

// The longest time the tool hands to the engine, a day: longer than any game
// clock, and small enough for every sum below and for a 32-bit long.
inline constexpr int64_t kLongestMs = 86'400'000;
// The most nodes a search is given, about a day of searching.
inline constexpr uint64_t kMostNodes = 1'000'000'000'000;
// "go" without any limit: the budget a casual script gets.
inline constexpr long kDefaultBudgetMs = 2000;

// words[0] is "go". unitMs is what one unit of the UCCI time words is worth
// (1000 for seconds, 1 after usemillisec); redToMove picks wtime or btime.
GoRequest readGo(const std::vector<std::string>& words, int64_t unitMs, bool redToMove);

// The share of a clock for one move: the budget whose half ends the
// deepening, and the hard limit that cuts the tree, both within what is left
// after a small reserve for the answer to travel.
void allotClock(SearchLimits& limits, int64_t timeMs, int64_t incrementMs, int64_t movesToGo);
