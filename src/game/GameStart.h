#pragma once

// A game that does not begin at its mode's own position: one set up on the
// board editor, imported, or taken from the library to be played on. The
// screen that makes it hands it to the game scene through here, as the map
// hands over its mode with chooseGameMode.

#include <optional>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "game/PlayerSide.h"

struct GameStart {
    // The engine's strength (one of the four full-game modes); unused when
    // two players share the device.
    ChessGameMode mode = kModePrimary;
    PlayerSide human = PlayerSide::Red;
    std::string fen;
    // Played from the FEN before the game goes on.
    std::vector<uint16_t> moves;
};

// Why the game cannot be played (a FEN that does not read, a position that
// cannot arise, a move that does not replay), or "" when it can.
std::string gameStartProblem(const GameStart& start);

// The engine's level for such a game: the level chosen last on the map,
// the first after an endgame.
ChessGameMode lastChosenLevel();

// The next game scene plays this game instead of the chosen mode's.
void chooseGameStart(GameStart start);
// The game handed over, once: a second call gives none.
std::optional<GameStart> takeChosenGameStart();
// The last game handed over, taken or not, for the headless dump.
const std::optional<GameStart>& lastChosenGameStart();
