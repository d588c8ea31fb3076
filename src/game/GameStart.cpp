#include "game/GameStart.h"

#include <utility>

namespace {

std::optional<GameStart> chosenStart;
std::optional<GameStart> lastStart;

}  // namespace

ChessGameMode lastChosenLevel() {
    const ChessGameMode chosen = chosenGameMode();
    return chosen <= kModeSuper ? chosen : kModePrimary;
}

void chooseGameStart(GameStart start) {
    lastStart = start;
    chosenStart = std::move(start);
}

std::optional<GameStart> takeChosenGameStart() {
    return std::exchange(chosenStart, std::nullopt);
}

const std::optional<GameStart>& lastChosenGameStart() {
    return lastStart;
}
