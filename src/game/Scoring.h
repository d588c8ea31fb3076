#pragma once

#include "game/GameMode.h"
#include "game/Outcome.h"
#include "game/ScoreTable.h"

// What a finished game of the mode is worth to the human playing `human`:
// the mode's wins pair for a win, its fails pair taken away for a loss,
// nothing for a draw (or an undecided game, or a mode outside the tables).
ScoreGold scoreChange(int32_t mode, Outcome outcome, Side human = Side::Red);
