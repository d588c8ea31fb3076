#pragma once

// What the game says of a repetition the rules forbid: a warning before the
// player's move would complete one (the move is not played, and playing it
// again right away plays it), and the reason on the result of a game lost
// by one. The texts are language-pack keys.

#include <string>

#include "engine/Interface.h"

class Match;

// "warn_perpetual_check" or "warn_perpetual_chase" for a verdict by which
// the mover loses under the repetition rules; "" for any other.
std::string forbiddenRepeatWarningKey(Verdict verdict);

// "lost_red_check", "lost_black_chase" ...: why a finished game was lost by
// the repetition rules; "" for a game that is going on or ended otherwise.
std::string repetitionEndTextKey(const Match& game);
