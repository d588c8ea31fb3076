#pragma once

// The engine's best lines of one position as a multi-line search deepens:
// each report replaces its line, scores turned to red's side, so the board
// can show them (and the evaluation) however far the search has come.

#include <cstdint>
#include <vector>

#include "engine/SearchLimits.h"

// How many lines the analysis board asks of the engine.
inline constexpr int kAnalysisLines = 3;

struct EngineLine {
    int depth = 0;
    // From red's side; beyond ±WIN_VALUE decided (DecidedScore.h).
    int redScore = 0;
    std::vector<uint16_t> moves;
};

class LineCollector {
public:
    // redToMove: the side to move in the searched position; legalMoves: how
    // many it has, so a position with fewer moves than lines still settles.
    LineCollector(bool redToMove, int legalMoves, int lines = kAnalysisLines);

    // False for a report of no use (no line, or one beyond those asked for).
    bool take(const SearchProgress& progress);
    // Best first; a line not yet reported is absent.
    const std::vector<EngineLine>& lines() const { return lines_; }
    // The deepest depth every line has reached (0 before that).
    int settledDepth() const;
    // The best line's score from red's side, 0 before any report.
    int redEvaluation() const { return lines_.empty() ? 0 : lines_.front().redScore; }

private:
    bool redToMove_;
    int wanted_;
    std::vector<EngineLine> lines_;
};
