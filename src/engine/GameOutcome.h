#pragma once

// How a game stands after its moves, judged move by move with CE_MakeMove
// under a rule set: the first verdict that ends the game decides it, and a
// game without one is still going on.

#include <cstdint>
#include <string>

#include "engine/Interface.h"
#include "engine/RuleSet.h"

enum class Winner : uint8_t { None, Red, Black, Draw };

enum class EndReason : uint8_t {
    Ongoing,
    Mated,           // the loser is in check and has no move
    NoMove,          // the loser has no move without being in check
    PerpetualCheck,  // the loser checked perpetually
    PerpetualChase,  // the loser chased perpetually
    Repetition,      // a draw by repetition
};

struct GameOutcome {
    Winner winner = Winner::None;
    EndReason reason = EndReason::Ongoing;
    // The side that lost, or that is to move while the game goes on.
    int8_t side = CCStatic::SIDE_RED;
    // How many moves were played up to the one that ended the game.
    int movesPlayed = 0;
};

// The moves must be playable in turn (see CE_MakeMove for the limits).
GameOutcome judgeGame(const char* fen, const uint16_t* moves, int count, RuleSet rules);

// "black wins: red chases perpetually", "draw: repetition", "ongoing: red to move".
std::string outcomeText(const GameOutcome& outcome);
