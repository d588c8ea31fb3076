#include "game/PuzzleChoice.h"

#include <utility>

namespace {

std::optional<int32_t> chosenPuzzle;

}  // namespace

void choosePuzzle(int32_t ladderIndex) {
    chosenPuzzle = ladderIndex;
}

std::optional<int32_t> takeChosenPuzzle() {
    return std::exchange(chosenPuzzle, std::nullopt);
}
