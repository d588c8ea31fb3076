#include "game/Scoring.h"

namespace {

struct ModeScores {
    const ScoreGold* wins;
    const ScoreGold* fails;
};

ModeScores scoresOf(int32_t mode) {
    switch (mode) {
        case kModePrimary:
            return {&kPrimaryWins, &kPrimaryFails};
        case kModeMedium:
            return {&kMediumWins, &kMediumFails};
        case kModeSenior:
            return {&kSeniorWins, &kSeniorFails};
        case kModeSuper:
            return {&kSuperWins, &kSuperFails};
        case kModeEndGameBasic:
            return {&kEgBasicWins, &kEgBasicFails};
        case kModeEndGameSenior:
            return {&kEgSeniorWins, &kEgSeniorFails};
        case kModeEndGameQxjh:
        case kModeEndGameQyxl:
        case kModeEndGameYmct:
        case kModeEndGameQldx:
            return {&kEgClassicWins, &kEgClassicFails};
        default:
            return {nullptr, nullptr};
    }
}

}  // namespace

ScoreGold scoreChange(int32_t mode, Outcome outcome, Side human) {
    const ModeScores scores = scoresOf(mode);
    if (!scores.wins) return {0, 0};
    if (outcome == winOf(human)) return *scores.wins;
    if (outcome == winOf(otherSide(human))) return {-scores.fails->score, -scores.fails->gold};
    return {0, 0};
}
