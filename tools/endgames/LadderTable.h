#pragma once

// The senior ladder as compiled into the game, with its mate records.

#include <vector>

#include "Verifier.h"

namespace endgames {

// Entries 0-3598 of the game's senior table; the empty closing entry is left out.
std::vector<LadderEntry> seniorLadder();

}  // namespace endgames
