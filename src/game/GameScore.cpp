// What a finished game is worth, booked once per end of game.
#include "game/Game.h"
#include "game/GameManager.h"

void Game::calcScoreAndGold() {
    switch (getGameMode()) {
        case kModePrimary:
            calcScoreAndGold(&kPrimaryWins, &kPrimaryFails);
            break;
        case kModeMedium:
            calcScoreAndGold(&kMediumWins, &kMediumFails);
            break;
        case kModeSenior:
            calcScoreAndGold(&kSeniorWins, &kSeniorFails);
            break;
        case kModeSuper:
            calcScoreAndGold(&kSuperWins, &kSuperFails);
            break;
        case kModeEndGameBasic:
            calcScoreAndGold(&kEgBasicWins, &kEgBasicFails);
            break;
        case kModeEndGameSenior:
            calcScoreAndGold(&kEgSeniorWins, &kEgSeniorFails);
            break;
        case kModeEndGameQxjh:
        case kModeEndGameQyxl:
        case kModeEndGameYmct:
        case kModeEndGameQldx:
            calcScoreAndGold(&kEgClassicWins, &kEgClassicFails);
            break;
        default:
            break;
    }
}

void Game::calcScoreAndGold(const ScoreGold* wins, const ScoreGold* fails) {
    switch (state) {
        case kStateWin:
            deltaScore = wins->score;
            deltaGold = wins->gold;
            break;
        case kStateFail:
            deltaScore = -fails->score;
            deltaGold = -fails->gold;
            break;
        case kStateNotChange:
            deltaScore = 0;
            deltaGold = 0;
            break;
        default:
            break;
    }
    auto& profile = GameManager::shared();
    profile.addScore(deltaScore);
    profile.addGold(deltaGold);
}
