#include "game/PuzzleProgress.h"

#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/SavedGame.h"
#include "game/StartingPositions.h"

bool isPuzzleMode(int32_t mode) {
    return mode >= kModeEndGameBasic && mode <= kModeEndGameQldx;
}

int32_t ladderSize(int32_t mode) {
    if (mode == kModeEndGameBasic) return kInitEndgameBasic;
    // The closing empty entry is not a position.
    if (mode == kModeEndGameSenior) return kInitEndgameSenior - 1;
    return 0;
}

int recordedMateMoves(int32_t mode, int32_t ladderIndex) {
    if (mode != kModeEndGameSenior || ladderIndex < 0 || ladderIndex >= ladderSize(mode)) return 0;
    return kSeniorMates[ladderIndex].redMoves;
}

bool isWholeLadderSolved(int32_t mode) {
    const GameManager& profile = GameManager::shared();
    if (mode == kModeEndGameBasic) return profile.isBasicLadderSolved();
    if (mode == kModeEndGameSenior) return profile.isSeniorLadderSolved();
    return false;
}

int32_t solvedCount(int32_t mode) {
    return isWholeLadderSolved(mode) ? ladderSize(mode) : ladderIndexOf(mode);
}

bool isPuzzleSolved(int32_t mode, int32_t ladderIndex) {
    if (ladderSize(mode) == 0) return false;
    return isWholeLadderSolved(mode) || ladderIndex < ladderIndexOf(mode);
}

bool isPuzzleOpen(int32_t mode, int32_t ladderIndex) {
    if (ladderIndex < 0 || ladderIndex >= ladderSize(mode)) return false;
    return isPuzzleSolved(mode, ladderIndex) || ladderIndex == ladderIndexOf(mode);
}
