#pragma once

#include <functional>

// Before a new game replaces an unfinished one (a restart, another mode
// chosen on the map): "abandon this game?" in the game's own style. On yes
// the unfinished game is given up (abandonSavedGame: a full game counts as
// lost) and `then` runs; with no unfinished game `then` runs at once.
void askBeforeAbandoning(std::function<void()> then);
