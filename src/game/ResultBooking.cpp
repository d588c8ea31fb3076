#include "game/ResultBooking.h"

#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/SavedGame.h"
#include "game/Scoring.h"
#include "runtime/Log.h"

ScoreGold bookResult(int32_t mode, Outcome outcome, bool paid) {
    GameManager& profile = GameManager::shared();
    profile.addOneGameTimes();
    const ScoreGold change = paid ? scoreChange(mode, outcome) : ScoreGold{0, 0};
    profile.addScore(change.score);
    profile.addGold(change.gold);
    return change;
}

bool abandonCountsAsLoss(int32_t mode) {
    return mode >= kModePrimary && mode <= kModeSuper;
}

void abandonSavedGame() {
    // A damaged store is dropped by loading it; nothing is booked for it.
    const std::optional<SavedGame> saved = loadSavedGame();
    if (!saved) return;
    GameManager& profile = GameManager::shared();
    profile.change([&] {
        if (abandonCountsAsLoss(saved->mode)) {
            rt::log("an unfinished game given up counts as lost");
            bookResult(saved->mode, winOf(Side::Black), true);
        }
        forgetSavedGame();
    });
}
