#include "game/RepetitionNotice.h"

#include "game/Match.h"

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

std::string repetitionEndTextKey(const Match& game) {
    const Verdict verdict = game.lastVerdict();
    if (!game.isOver() || (!isCheckRuling(verdict) && !isChaseRuling(verdict))) return {};
    const char* loser = game.outcome() == Outcome::BlackWins ? "red" : "black";
    return std::string("lost_") + loser + (isCheckRuling(verdict) ? "_check" : "_chase");
}
