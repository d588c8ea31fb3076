#pragma once

#include <string>

#include "runtime/Geometry.h"

namespace rt {
class Node;
}

// What the board needs of the screen it is shown on: a place for its
// sprites, the board picture's geometry, sounds, the time played and the
// end-of-game report. The game scene implements it; tests use a small
// scene of their own.
class GameScreen {
public:
    virtual ~GameScreen() = default;

    virtual void addSprite(rt::Node* sprite) = 0;
    // Takes the sprite off the screen and stops its actions.
    virtual void removeSprite(rt::Node* sprite) = 0;
    virtual void playEffect(const std::string& name) = 0;
    virtual void gameOver(bool notLost) = 0;
    // A move gave check (either side's): a short sign on the board.
    virtual void showCheck() {}
    // The player's move would lose by the repetition rules: a banner with the
    // language-pack text `key`.
    virtual void showRuleWarning(const std::string& /*key*/) {}
    // The engine's answer to the human's draw offer; a taken one has ended
    // the game.
    virtual void drawAnswered(bool /*taken*/) {}
    // Whole seconds the game has been played, kept with a saved game.
    virtual long secondsPlayed() const { return 0; }

    virtual rt::Size getWinSize() const = 0;
    virtual rt::Size getBoardSize() const = 0;
    virtual rt::Vec2 getBoardLeftTop() const = 0;
};
