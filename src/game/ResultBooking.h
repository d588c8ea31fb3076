#pragma once

#include <cstdint>

#include "game/Outcome.h"
#include "game/ScoreTable.h"

// The profile's side of a decided game: one more game played and, when
// `paid`, the mode's score and gold for its outcome to the human, who
// played `human`. Runs inside the caller's change of the profile; returns
// what it added.
ScoreGold bookResult(int32_t mode, Side human, Outcome outcome, bool paid);

// Whether giving up a game of the mode counts as its loss: the full games
// do, the ladders and the classical endgames are tried again for free.
bool abandonCountsAsLoss(int32_t mode);

// The unfinished game in the store given up for another: booked as lost
// where abandonCountsAsLoss says so (never a practice game), kept in the
// library as lost then, and forgotten, in one change of the profile.
// Nothing happens without a saved game.
void abandonSavedGame();
