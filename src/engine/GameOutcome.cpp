#include "engine/GameOutcome.h"

#include <memory>

#include "engine/GameData.h"

using namespace CCStatic;

namespace {

Winner winnerOtherThan(int loser) {
    return loser == SIDE_RED ? Winner::Black : Winner::Red;
}

// The outcome of a verdict that ends the game; Ongoing for one that does not.
GameOutcome endingOutcome(Verdict verdict, int mover, bool opponentInCheck) {
    const int opponent = 1 - mover;
    auto lost = [](int loser, EndReason reason) {
        return GameOutcome{winnerOtherThan(loser), reason, static_cast<int8_t>(loser), 0};
    };
    switch (verdict) {
        case Verdict::OpponentHasNoMove:
            return lost(opponent, opponentInCheck ? EndReason::Mated : EndReason::NoMove);
        case Verdict::OpponentCheckedPerpetually:
            return lost(opponent, EndReason::PerpetualCheck);
        case Verdict::MoverCheckedPerpetually:
            return lost(mover, EndReason::PerpetualCheck);
        case Verdict::OpponentChasedPerpetually:
            return lost(opponent, EndReason::PerpetualChase);
        case Verdict::MoverChasedPerpetually:
            return lost(mover, EndReason::PerpetualChase);
        case Verdict::RepetitionDraw:
            return {Winner::Draw, EndReason::Repetition, static_cast<int8_t>(mover), 0};
        default:
            return {};
    }
}

const char* sideName(int side) {
    return side == SIDE_RED ? "red" : "black";
}

}  // namespace

GameOutcome judgeGame(const char* fen, const uint16_t* moves, int count, RuleSet rules) {
    const auto* text = reinterpret_cast<const unsigned char*>(fen);
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(text);
    for (int i = 0; i < count; ++i) {
        const int mover = pos->side;
        const Verdict verdict = CE_MakeMove(text, moves, i, moves[i], rules);
        pos->makeMove(moves[i]);
        GameOutcome outcome = endingOutcome(verdict, mover, pos->inCheck());
        if (outcome.reason != EndReason::Ongoing) {
            outcome.movesPlayed = i + 1;
            return outcome;
        }
    }
    GameOutcome outcome;
    outcome.side = static_cast<int8_t>(pos->side);
    outcome.movesPlayed = count;
    if (pos->isMate()) {
        outcome.winner = winnerOtherThan(pos->side);
        outcome.reason = pos->inCheck() ? EndReason::Mated : EndReason::NoMove;
    }
    return outcome;
}

std::string outcomeText(const GameOutcome& outcome) {
    const std::string side = sideName(outcome.side);
    switch (outcome.reason) {
        case EndReason::Ongoing:
            return "ongoing: " + side + " to move";
        case EndReason::Repetition:
            return "draw: repetition";
        default:
            break;
    }
    const std::string head = std::string(sideName(1 - outcome.side)) + " wins: ";
    switch (outcome.reason) {
        case EndReason::Mated:
            return head + side + " is checkmated";
        case EndReason::NoMove:
            return head + side + " has no move";
        case EndReason::PerpetualCheck:
            return head + side + " checks perpetually";
        default:
            return head + side + " chases perpetually";
    }
}
