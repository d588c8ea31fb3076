#pragma once

#include <functional>

// The desktop's question before the game ends ("quit the game?"), in the
// game's own style over the running screen: `quit` runs when the player
// says yes. Asked again while it is showing, nothing more opens; with no
// screen to show it on (or its layout missing) the game ends at once.
void askBeforeQuitting(std::function<void()> quit);
