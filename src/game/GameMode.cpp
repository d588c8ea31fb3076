#include "game/GameMode.h"

#include "engine/Level.h"

namespace {

constexpr const char* kTitles[] = {
    kGameTitlePrimary,      kGameTitleMedium,        kGameTitleSenior,      kGameTitleSuper,
    kGameTitleEndGameBasic, kGameTitleEndGameSenior, kGameTitleEndGameQxjh, kGameTitleEndGameQyxl,
    kGameTitleEndGameYmct,  kGameTitleEndGameQldx,   kGameTitleTwoPlayers,
};

ChessGameMode chosenMode = kModePrimary;

// Budget index for modes 1-9; the 2000 and 3000 ms budgets are unused.
constexpr int kSearchTimeIndex[] = {1, 2, 5, 0, 1, 5, 5, 5, 5};

}  // namespace

const char* gameModeTitle(int32_t mode) {
    return mode >= 0 && mode <= kModeTwoPlayers ? kTitles[mode] : "";
}

int engineLevel(int32_t mode) {
    return isFullGameMode(mode) ? mode : FULL_STRENGTH;
}

bool isFullGameMode(int32_t mode) {
    return mode >= kModePrimary && mode <= kModeSuper;
}

int maxSearchTimeIndex(int32_t mode) {
    return mode >= 1 && mode <= 9 ? kSearchTimeIndex[mode - 1] : 0;
}

ChessGameMode chosenGameMode() {
    return chosenMode;
}

void chooseGameMode(ChessGameMode mode) {
    chosenMode = mode;
}
