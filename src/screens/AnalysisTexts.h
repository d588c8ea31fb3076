#pragma once

// What the analysis board writes about a position: a score from red's side
// ("+1.25", "-0.40", or who wins in how many moves) and the first moves of
// a line in the pack's notation.

#include <cstdint>
#include <string>
#include <vector>

class Language;

// Moves of a line shown after its score.
inline constexpr size_t kLineMovesShown = 5;

std::string analysisScoreText(int redScore, const Language& language);

// The line's first moves named from the position after `before`; the
// moves that do not replay are left out.
std::string analysisLineText(const std::string& fen, const std::vector<uint16_t>& before,
                             const std::vector<uint16_t>& line, bool wxf,
                             size_t shown = kLineMovesShown);
