#include "game/AnalysisGame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/Static.h"
#include "runtime/Log.h"

namespace {

bool breaksRules(Verdict verdict) {
    return verdict == Verdict::BreaksRules || verdict == Verdict::LeavesKingAttacked;
}

bool endsGame(Verdict verdict) {
    return verdict != Verdict::Legal && verdict != Verdict::Check && !breaksRules(verdict);
}

}  // namespace

AnalysisGame::AnalysisGame(std::string fen, std::vector<uint16_t> gameMoves, int ply, RuleSet rules)
    : fen_(std::move(fen)), rules_(rules) {
    if (!replayGame(fen_.c_str(), nullptr, 0)) {
        rt::log("analysis: unreadable or impossible start position, the opening instead");
        fen_ = CCStatic::DEFAULT_FEN;
        gameMoves.clear();
    }
    // The game line is what replays: a damaged record ends where it breaks.
    std::vector<uint16_t> played;
    for (const uint16_t move : gameMoves) {
        Verdict verdict = Verdict::Legal;
        if (!judged(played, move, &verdict)) {
            rt::log("analysis: move %zu of the game does not replay; the game line ends before it",
                    played.size() + 1);
            break;
        }
        played.push_back(move);
        gameVerdicts_.push_back(verdict);
        if (endsGame(verdict)) break;
    }
    gameMoves_ = std::move(played);
    gamePly_ = std::clamp(ply, 0, static_cast<int>(gameMoves_.size()));
}

std::vector<uint16_t> AnalysisGame::shownMoves() const {
    std::vector<uint16_t> moves(gameMoves_.begin(), gameMoves_.begin() + gamePly_);
    moves.insert(moves.end(), variation_.begin(), variation_.begin() + variationPly_);
    return moves;
}

uint16_t AnalysisGame::lastMove() const {
    if (variationPly_ > 0) return variation_[variationPly_ - 1];
    return gamePly_ > 0 ? gameMoves_[gamePly_ - 1] : 0;
}

Verdict AnalysisGame::lastVerdict() const {
    if (variationPly_ > 0) return variationVerdicts_[variationPly_ - 1];
    return gamePly_ > 0 ? gameVerdicts_[gamePly_ - 1] : Verdict::Legal;
}

bool AnalysisGame::isOver() const {
    return endsGame(lastVerdict());
}

bool AnalysisGame::first() {
    if (inVariation()) {
        const bool moved = variationPly_ != 0;
        variationPly_ = 0;
        return moved;
    }
    const bool moved = gamePly_ != 0;
    gamePly_ = 0;
    return moved;
}

bool AnalysisGame::prev() {
    if (inVariation()) {
        if (variationPly_ == 0) return false;
        --variationPly_;
        return true;
    }
    if (gamePly_ == 0) return false;
    --gamePly_;
    return true;
}

bool AnalysisGame::next() {
    if (inVariation()) {
        if (variationPly_ == static_cast<int>(variation_.size())) return false;
        ++variationPly_;
        return true;
    }
    if (gamePly_ == static_cast<int>(gameMoves_.size())) return false;
    ++gamePly_;
    return true;
}

bool AnalysisGame::last() {
    if (inVariation()) {
        const bool moved = variationPly_ != static_cast<int>(variation_.size());
        variationPly_ = static_cast<int>(variation_.size());
        return moved;
    }
    const bool moved = gamePly_ != static_cast<int>(gameMoves_.size());
    gamePly_ = static_cast<int>(gameMoves_.size());
    return moved;
}

bool AnalysisGame::play(uint16_t move) {
    if (isOver()) return false;
    Verdict verdict = Verdict::Legal;
    if (!judged(shownMoves(), move, &verdict)) return false;
    if (!inVariation() && gamePly_ < static_cast<int>(gameMoves_.size()) &&
        gameMoves_[gamePly_] == move) {
        ++gamePly_;
        return true;
    }
    variation_.resize(variationPly_);
    variationVerdicts_.resize(variationPly_);
    variation_.push_back(move);
    variationVerdicts_.push_back(verdict);
    ++variationPly_;
    return true;
}

bool AnalysisGame::backToGame() {
    if (!inVariation()) return false;
    variation_.clear();
    variationVerdicts_.clear();
    variationPly_ = 0;
    return true;
}

bool AnalysisGame::judged(const std::vector<uint16_t>& before, uint16_t move,
                          Verdict* verdict) const {
    *verdict = CE_MakeMove(reinterpret_cast<const unsigned char*>(fen_.c_str()), before.data(),
                           static_cast<int>(before.size()), move, rules_);
    return !breaksRules(*verdict);
}
