#pragma once

// The analysis board's game without its drawing: a finished (or any) game
// to step through, and a variation of the player's own played from any of
// its positions. The variation branches off the game at one ply and is
// stepped like the game while it lasts; going back to the game line drops
// it and returns to the ply it left. Moves are judged as in a game: only
// legal ones are taken, a move that loses by the repetition rules ends the
// game as it would in one, and
// nothing is played after a move that ends the game. The judging uses the
// engine interface, so it lives on the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/RuleSet.h"

class AnalysisGame {
public:
    // ply is clamped to the game; a game move that does not replay ends the
    // game line there. A start that cannot be read or cannot arise in a
    // game is logged and replaced by the opening, without moves.
    AnalysisGame(std::string fen, std::vector<uint16_t> gameMoves, int ply,
                 RuleSet rules = RuleSet::Game);

    const std::string& startFen() const { return fen_; }
    const std::vector<uint16_t>& gameMoves() const { return gameMoves_; }
    // The ply of the game the shown position is at or branches off from.
    int gamePly() const { return gamePly_; }
    bool inVariation() const { return !variation_.empty(); }
    // The variation's moves from the game ply, and how many of them are played.
    const std::vector<uint16_t>& variation() const { return variation_; }
    int variationPly() const { return variationPly_; }

    // The moves from the start to the shown position.
    std::vector<uint16_t> shownMoves() const;
    // The move that led to the shown position, 0 at the start.
    uint16_t lastMove() const;
    // The verdict of that move (Legal at the start).
    Verdict lastVerdict() const;
    // The shown position's game is over: nothing more may be played there.
    bool isOver() const;

    // Stepping through the line shown: the variation while there is one,
    // else the game. Each answers whether the position changed.
    bool first();
    bool prev();
    bool next();
    bool last();
    // The player's move from the shown position. The game's own next move
    // steps along the game; anything else starts a variation there (or
    // replaces the variation's moves after the shown one). False when the
    // move is not legal here or the game is over.
    bool play(uint16_t move);
    // Drops the variation and shows the game at the ply it left.
    bool backToGame();

private:
    bool judged(const std::vector<uint16_t>& before, uint16_t move, Verdict* verdict) const;

    std::string fen_;
    std::vector<uint16_t> gameMoves_;
    // verdicts_[k]: the verdict of the game's move k.
    std::vector<Verdict> gameVerdicts_;
    int gamePly_ = 0;
    std::vector<uint16_t> variation_;
    std::vector<Verdict> variationVerdicts_;
    int variationPly_ = 0;
    RuleSet rules_;
};
