#include "engine/GameReview.h"

#include <algorithm>

#include "engine/DecidedScore.h"
#include "engine/GameData.h"
#include "engine/Static.h"

namespace {

struct ComparedScores {
    int best = 0;
    int played = 0;
};

// Both from the mover's side, at the same horizon while neither search has
// seen the game decided; a decided score stands whatever the depth it was
// found at (a mate seen at depth 1 before the move takes the position after
// it a few plies more to see as one).
ComparedScores comparedScores(const PositionAnalysis& before, const PositionAnalysis& after) {
    using decided_score::fromParent;
    using decided_score::isDecided;
    if (isDecided(before.deepestScore()) || isDecided(after.deepestScore()))
        return {before.deepestScore(), fromParent(after.deepestScore())};
    const int depth = std::min(before.deepestDepth(), after.deepestDepth() + 1);
    return {before.scoreAt(depth), fromParent(after.scoreAt(depth - 1))};
}

}  // namespace

GameReview::GameReview(const std::string& fen, std::vector<uint16_t> moves)
    : moves_(std::move(moves)), position_(std::make_unique<CCGameData>()) {
    position_->setupNew(fen.c_str());
    // The position's history holds no longer game.
    if (moves_.size() > static_cast<size_t>(CCStatic::MAX_GAME_MOVES))
        moves_.resize(CCStatic::MAX_GAME_MOVES);
}

GameReview::~GameReview() = default;

bool GameReview::finished() const {
    return blocked_ || positionsAnalysed() == positionCount();
}

std::optional<ReviewedMove> GameReview::analyseNext(CCEngine& engine, const ReviewLimits& limits) {
    if (finished()) return std::nullopt;
    sides_.push_back(position_->side);
    analyses_.push_back(analysePosition(engine, *position_, limits));
    std::optional<ReviewedMove> graded;
    if (positionsAnalysed() > 1) {
        graded = gradeLastMove();
        reviewed_.push_back(*graded);
        counts_[graded->side].add(graded->grade);
    }
    advance();
    return graded;
}

int GameReview::redScoreOf(int position) const {
    const int score = analyses_[static_cast<size_t>(position)].deepestScore();
    return sides_[static_cast<size_t>(position)] == CCStatic::SIDE_RED ? score : -score;
}

ReviewedMove GameReview::gradeLastMove() const {
    const int ply = positionsAnalysed() - 1;
    const PositionAnalysis& before = analyses_[static_cast<size_t>(ply - 1)];
    const PositionAnalysis& after = analyses_[static_cast<size_t>(ply)];
    ReviewedMove reviewed;
    reviewed.ply = ply;
    reviewed.move = moves_[static_cast<size_t>(ply - 1)];
    reviewed.side = sides_[static_cast<size_t>(ply - 1)];
    reviewed.redScore = redScoreOf(ply);
    reviewed.bestMove = before.bestMove;
    reviewed.bestLine = before.line;
    if (reviewed.move != before.bestMove) {
        const auto [best, played] = comparedScores(before, after);
        reviewed.grade = gradeMove(best, played);
    }
    return reviewed;
}

// To the position after the next move, unless that move cannot be played.
void GameReview::advance() {
    if (finished()) return;
    const uint16_t move = moves_[static_cast<size_t>(positionsAnalysed() - 1)];
    blocked_ = !position_->legalMove(move) || !position_->makeMove(move);
}
