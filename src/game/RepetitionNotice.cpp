#include "game/RepetitionNotice.h"

#include "game/Game.h"
#include "game/GameScreen.h"

namespace {

bool isCheckRuling(Verdict verdict) {
    return verdict == Verdict::OpponentCheckedPerpetually ||
           verdict == Verdict::MoverCheckedPerpetually;
}

bool isChaseRuling(Verdict verdict) {
    return verdict == Verdict::OpponentChasedPerpetually ||
           verdict == Verdict::MoverChasedPerpetually;
}

}  // namespace

std::string forbiddenRepeatWarningKey(Verdict verdict) {
    if (verdict == Verdict::MoverCheckedPerpetually) return "warn_perpetual_check";
    if (verdict == Verdict::MoverChasedPerpetually) return "warn_perpetual_chase";
    return {};
}

std::string repetitionEndTextKey(const Game& game) {
    const Verdict verdict = game.getLastVerdict();
    if (!game.isGameOver() || (!isCheckRuling(verdict) && !isChaseRuling(verdict))) return {};
    const char* loser = game.getState() == kStateFail ? "red" : "black";
    return std::string("lost_") + loser + (isCheckRuling(verdict) ? "_check" : "_chase");
}

bool Game::warnBeforeForbiddenRepeat(uint16_t move, Verdict verdict) {
    const std::string warning = forbiddenRepeatWarningKey(verdict);
    const bool warnedAlready = warnedMove == move && warnedAtPly == moveCount;
    if (warning.empty() || warnedAlready) return false;
    warnedMove = move;
    warnedAtPly = moveCount;
    humanTurn = true;
    moveAndBack(move);
    screen_->showRuleWarning(warning);
    return true;
}
