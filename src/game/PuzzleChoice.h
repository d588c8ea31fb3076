#pragma once

// A ladder position picked on the map's puzzle picker, handed to the next
// game scene as the map hands over its mode with chooseGameMode.

#include <cstdint>
#include <optional>

// The next game scene plays this position of the chosen ladder instead of
// the ladder's next one.
void choosePuzzle(int32_t ladderIndex);
// The position handed over, once: a second call gives none.
std::optional<int32_t> takeChosenPuzzle();
