#pragma once

// Figures of a senior ladder for docs/endgames.md: how its lengths climb, how
// many puzzles need a quiet move, what material they use.

#include <string>
#include <vector>

#include "Verifier.h"

namespace endgames {

// The ladder written by `endgames generate` in `dir` (SeniorEndgames.inc and
// SeniorMateLengths.inc), or nothing when the files do not read as a table.
std::vector<LadderEntry> readLadderFiles(const std::string& dir);

// The figures as Markdown text. Quiet solutions are proven on `threads`.
std::string ladderStatistics(const std::vector<LadderEntry>& ladder, int threads);

}  // namespace endgames
