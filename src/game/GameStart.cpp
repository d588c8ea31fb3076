#include "game/GameStart.h"

#include <utility>

namespace {

std::optional<GameStart> chosenStart;

}  // namespace

void chooseGameStart(GameStart start) {
    chosenStart = std::move(start);
}

std::optional<GameStart> takeChosenGameStart() {
    return std::exchange(chosenStart, std::nullopt);
}
