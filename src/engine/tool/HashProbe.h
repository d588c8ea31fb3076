#pragma once

// The answer to the UCCI "probe" command: what the transposition table of
// the last search holds for a position, as a "pophash" line.

#include <string>

class CCHashTable;
class CCGameData;

// "pophash [bestmove M] [lowerbound V depth D] [upperbound V depth D]",
// values from the side to move of pos; a bare "pophash" when the table
// holds nothing for it.
std::string pophashLine(const CCHashTable& table, const CCGameData& pos);
