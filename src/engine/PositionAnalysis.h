#pragma once

// What the engine finds in one position of a game under review: its score
// at every depth it completed and its best move with the line behind it.
//
// Keeping every depth's score lets a move be graded with both positions
// seen to the same horizon: the best move's score at depth d from the
// position before it against the score after the move played at depth
// d - 1. The deepest scores of two searches given the same time often
// differ by a ply, and an odd and an even horizon can disagree by more
// than a good move's margin.

#include <atomic>
#include <cstdint>
#include <vector>

class CCEngine;
class CCGameData;

struct PositionAnalysis {
    // Score of each completed depth, from the side to move; the entries
    // below firstDepth are unused. Never empty past firstDepth.
    std::vector<int> scoreByDepth;
    int firstDepth = 0;
    // 0 when the side to move has no legal move (and scores the mate).
    uint16_t bestMove = 0;
    // The engine's line from bestMove on.
    std::vector<uint16_t> line;

    int deepestDepth() const { return static_cast<int>(scoreByDepth.size()) - 1; }
    int deepestScore() const { return scoreByDepth.back(); }
    // The score at depth, or at the nearest depth there is.
    int scoreAt(int depth) const;
};

struct ReviewLimits {
    // Each position's budget as the game gives it: at most half is searched.
    long budgetMs = 300;
    // > 0: every position to this depth, without a clock.
    int depth = 0;
    // Set from any thread to end the analysis in hand at once.
    const std::atomic<bool>* stop = nullptr;
};

// pos is left as it was. A position with a single legal move is not
// searched (the search plays such a move at once, without a score): it is
// scored through the position after that move, a ply further on.
PositionAnalysis analysePosition(CCEngine& engine, CCGameData& pos, const ReviewLimits& limits);
