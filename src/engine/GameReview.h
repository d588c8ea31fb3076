#pragma once

// The review of a game: every position searched once, in order, and each
// move graded as soon as the position after it has been searched.
//
// One search a position is enough: the score of the move played is the
// score of the next position seen from the mover, and the next position
// is searched anyway. The position before a move gives the score of the
// engine's best move; the two are compared at the same horizon (see
// PositionAnalysis.h) and graded by MoveGrade.h. The move the engine
// itself chose is always best.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MoveGrade.h"
#include "engine/PositionAnalysis.h"

class CCEngine;
class CCGameData;

struct ReviewedMove {
    int ply = 0;  // 1 for the game's first move
    uint16_t move = 0;
    uint8_t side = 0;  // who played it, CCStatic::SIDE_RED or SIDE_BLACK
    MoveGrade grade = MoveGrade::Best;
    // The score after the move, from red's side (decided beyond ±WIN_VALUE).
    int redScore = 0;
    // The engine's choice where the move was played, and its line.
    uint16_t bestMove = 0;
    std::vector<uint16_t> bestLine;
};

class GameReview {
public:
    // The review stops before a move that cannot be played.
    GameReview(const std::string& fen, std::vector<uint16_t> moves);
    ~GameReview();
    GameReview(const GameReview&) = delete;
    GameReview& operator=(const GameReview&) = delete;

    // The start position and the one after every move.
    int positionCount() const { return static_cast<int>(moves_.size()) + 1; }
    int positionsAnalysed() const { return static_cast<int>(analyses_.size()); }
    bool finished() const;

    // Searches the next position; the move it completes, if any (the start
    // position completes none).
    std::optional<ReviewedMove> analyseNext(CCEngine& engine, const ReviewLimits& limits);

    // Score of an analysed position (0 the start), from red's side.
    int redScoreOf(int position) const;
    const std::vector<ReviewedMove>& reviewed() const { return reviewed_; }
    // Indexed by CCStatic::SIDE_RED and SIDE_BLACK.
    const std::array<GradeCounts, 2>& counts() const { return counts_; }

private:
    ReviewedMove gradeLastMove() const;
    void advance();

    std::vector<uint16_t> moves_;
    std::unique_ptr<CCGameData> position_;
    std::vector<PositionAnalysis> analyses_;
    // Side to move in each analysed position.
    std::vector<uint8_t> sides_;
    std::vector<ReviewedMove> reviewed_;
    std::array<GradeCounts, 2> counts_{};
    bool blocked_ = false;
};
