#pragma once

#include <optional>
#include <string>

#include "screens/BoardGeometry.h"

class GameGS;
class Match;
namespace rt {
class Node;
}

// The state a headless run checks, as one line of JSON: the running
// screen and its layer stack, the game on the board, the player's profile,
// the board editor's position, the library's rows, the last game handed to
// the game scene, the buttons and texts of the top-most layer and the
// sounds since the last dump.
std::string gameDumpJson();

// The top-most layer that takes input: the last pushed one, else the
// running screen's main layer.
rt::Node* topLayer();

// The game scene on the stage, if one is: found on the director's scene
// stack, which navigation alone changes.
GameGS* runningGameScreen();

// Where the points lie on the board of the running screen: the game
// scene's or the board editor's; none on other screens.
std::optional<BoardGeometry> runningBoardGeometry();

// The position of a game with the side to move, in FEN.
std::string currentFen(const Match& game);
