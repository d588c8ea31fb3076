#include "game/ModeLocks.h"

#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/ScoreTable.h"

bool isModeUnlocked(int32_t mode) {
    const GameManager& profile = GameManager::shared();
    switch (mode) {
        case kModePrimary:
        case kModeEndGameBasic:
        case kModeTwoPlayers:
            return true;
        case kModeMedium:
            return profile.getScore() >= kUnlockMediumScore;
        case kModeSenior:
            return profile.getScore() >= kUnlockSeniorScore;
        case kModeSuper:
            return profile.getScore() >= kUnlockSuperScore;
        case kModeEndGameSenior:
        case kModeEndGameQxjh:
        case kModeEndGameQyxl:
        case kModeEndGameYmct:
        case kModeEndGameQldx:
            return profile.getIsUnlockEndgameSenior();
        default:
            return false;
    }
}
