#pragma once

// The game in progress, kept in the settings store after every move so that
// a game cut short by a quit or a crash can be finished at the next start.
// It is one text under one key, so each save is one transaction of its own
// that touches nothing else of the profile. A finished game, one left for
// the map and one restarted are forgotten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/PlayerSide.h"

constexpr const char* kSavedGameKey = "saved_game";

struct SavedGame {
    int32_t mode = 0;
    // The ladder position of an endgame-ladder mode, else 0.
    int32_t ladderIndex = 0;
    long seconds = 0;  // time played
    std::string fen;
    std::vector<uint16_t> moves;
    // Both for two players; red always in the endgames.
    PlayerSide side = PlayerSide::Red;
    // Begun at a position of the player's own, not the mode's: any FEN
    // that replays is a start, and nothing is booked.
    bool practice = false;
};

// Whether the human may play `side` in a game of the mode: either colour
// in the four full games, both in two players, red everywhere else.
bool sideFitsMode(PlayerSide side, int32_t mode);

// "1;MODE;LADDER;SECONDS;FEN;h2e2 h9g7 ...;SIDE;PRACTICE" with the
// PlayerSide's value and 0 or 1.
std::string savedGameText(const SavedGame& game);
// The game of a text, if it is well formed; otherwise why not. A text of
// the first form, without the last two fields, is a game of red's from
// its mode's position.
std::optional<SavedGame> readSavedGame(std::string_view text, std::string& why);

// The ladder position a game of the mode is played at now: the profile's
// basic or senior index for those two modes, else 0.
int32_t ladderIndexOf(int32_t mode);

bool hasSavedGame();
void storeSavedGame(const SavedGame& game);
void forgetSavedGame();
// The stored game when it can be played on: its mode exists and takes its
// side, its start is the one the profile's ladders give that mode now (or
// any position for a practice game), and every move replays.
// Anything else is dropped from the store with one log line.
std::optional<SavedGame> loadSavedGame();
