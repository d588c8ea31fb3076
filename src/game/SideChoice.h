#pragma once

// The side the player takes in the four full games, chosen on the map and
// kept in the settings store under kPlayerSideKey: "red" (the first
// choice), "black" or "random", which draws a side for each new game.

#include <cstdint>

#include "game/PlayerSide.h"

constexpr const char* kPlayerSideKey = "player_side";

// The side of the next new game of the mode: the choice in the full games
// (an unknown stored value counts as red), red in the endgames, both in
// two players.
PlayerSide sideForNewGame(int32_t mode);
