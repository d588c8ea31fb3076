#pragma once

#include <string>

class GameGS;
class Match;
namespace rt {
class Node;
}

// The state a headless run checks, as one line of JSON: the running
// screen and its layer stack, the game on the board, the player's profile,
// the buttons and texts of the top-most layer and the sounds since the
// last dump.
std::string gameDumpJson();

// The top-most layer that takes input: the last pushed one, else the
// running screen's main layer.
rt::Node* topLayer();

// The game scene on the stage, if one is: found on the director's scene
// stack, which navigation alone changes.
GameGS* runningGameScreen();

// The position of a game with the side to move, in FEN.
std::string currentFen(const Match& game);
