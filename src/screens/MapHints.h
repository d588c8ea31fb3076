#pragma once

#include <string>

// The lines under the map's modes, in the pack's language: the player's score
// with the level it opens next, so a lock that returns after a lost game is
// no surprise.
std::string scoreHint(int score);
