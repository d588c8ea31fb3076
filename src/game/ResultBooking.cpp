#include "game/ResultBooking.h"

#include "game/FinishedGames.h"
#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/SavedGame.h"
#include "game/Scoring.h"
#include "runtime/Log.h"

ScoreGold bookResult(int32_t mode, Side human, Outcome outcome, bool paid) {
    GameManager& profile = GameManager::shared();
    profile.addOneGameTimes();
    const ScoreGold change = paid ? scoreChange(mode, outcome, human) : ScoreGold{0, 0};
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
        if (abandonCountsAsLoss(saved->mode) && !saved->practice) {
            rt::log("an unfinished game given up counts as lost");
            const Side human = saved->side == PlayerSide::Black ? Side::Black : Side::Red;
            const Outcome lost = winOf(otherSide(human));
            bookResult(saved->mode, human, lost, true);
            keepFinishedGame({saved->mode, saved->side, lost, saved->fen, saved->moves});
        }
        forgetSavedGame();
    });
}
