#include "game/SideChoice.h"

#include <random>
#include <string>

#include "game/GameMode.h"
#include "runtime/Settings.h"

PlayerSide sideForNewGame(int32_t mode) {
    if (mode == kModeTwoPlayers) return PlayerSide::Both;
    if (!isFullGameMode(mode)) return PlayerSide::Red;
    const std::string choice = rt::settings().getString(kPlayerSideKey, "red");
    if (choice == "black") return PlayerSide::Black;
    if (choice != "random") return PlayerSide::Red;
    static std::mt19937 draw{std::random_device{}()};
    return std::bernoulli_distribution(0.5)(draw) ? PlayerSide::Black : PlayerSide::Red;
}
