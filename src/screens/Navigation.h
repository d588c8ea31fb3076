#pragma once

struct SavedGame;

// Every change of screen, so the shape of the director's scene stack is
// decided in one place: the main menu and the mode map take turns at the
// bottom, a game is pushed over the map and popped when it is left. The
// screens ask for a destination here instead of knowing one another.
namespace navigation {

// The first screen of a launch: the splash when its layout exists and
// builds, else the main menu.
void start();
void toMainMenu();
// The map of the game type chosen on the main menu.
void toMap();
// Screens of their own in the main menu's place; their games are pushed
// over them like the map's.
void toBoardEditor();
void toLibrary();
// A new game of the mode already chosen, or the game handed over with
// chooseGameStart, over the screen that asked for it, which stays when the
// game cannot be played.
void intoGame();
// An unfinished game brought back from the store, over the map of its
// modes, so that leaving it returns there.
void intoSavedGame(const SavedGame& saved);
// Back to the screen under the game: the map.
void outOfGame();

}  // namespace navigation
