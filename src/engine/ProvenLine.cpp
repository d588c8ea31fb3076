#include "engine/ProvenLine.h"

#include "engine/GameData.h"
#include "engine/Static.h"

using namespace CCStatic;

namespace {

// Every proof of one decision starts afresh and shares the decision's
// budget, so the choice never depends on what was proven before.
void startDecision(MateProver& prover, const ProofReach& reach) {
    prover.forget();
    prover.capTotalNodes(reach.nodeBudget);
}

enum class Reply : uint8_t { NoLonger, Longer, Escapes, OutOfBudget };

// Whether red's shortest mate after black's reply is longer than `best`,
// and then how long (in `length`).
Reply judgeReply(MateProver& prover, CCGameData& pos, const ProofReach& reach, int best,
                 int& length) {
    if (best > 0) {
        const Proof within = prover.prove(pos, best, reach.scope, reach.nodeBudget);
        if (within == Proof::Unknown) return Reply::OutOfBudget;
        if (within == Proof::Mate) return Reply::NoLonger;
    }
    const MateResult longer =
        prover.shortestMate(pos, best + 1, reach.redMoves, reach.scope, reach.nodeBudget);
    if (longer.proof == Proof::Unknown) return Reply::OutOfBudget;
    if (longer.proof == Proof::NoMate) return Reply::Escapes;
    length = longer.redMoves;
    return Reply::Longer;
}

}  // namespace

ProvenMove provenWinningMove(MateProver& prover, CCGameData& pos, const ProofReach& reach) {
    if (reach.redMoves <= 0 || pos.side != SIDE_RED) return {};
    startDecision(prover, reach);
    const MateResult mate =
        prover.shortestMate(pos, 1, reach.redMoves, reach.scope, reach.nodeBudget);
    if (mate.proof != Proof::Mate) return {};
    return {prover.winningMove(), mate.redMoves};
}

ProvenMove longestDefence(MateProver& prover, CCGameData& pos, const ProofReach& reach) {
    if (reach.redMoves <= 0 || pos.side != SIDE_BLACK) return {};
    startDecision(prover, reach);
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    ProvenMove longest;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        int length = 0;
        const Reply reply = judgeReply(prover, pos, reach, longest.redMoves, length);
        pos.undoMakeMove();
        if (reply == Reply::Escapes || reply == Reply::OutOfBudget) return {};
        if (reply == Reply::Longer) longest = {moves[i], length};
    }
    return longest;
}

uint16_t provenOrEngineMove(MateProver& prover, CCGameData& pos, const ProofReach& reach,
                            const std::function<uint16_t()>& engineMove) {
    const ProvenMove proven = pos.side == SIDE_RED ? provenWinningMove(prover, pos, reach)
                                                   : longestDefence(prover, pos, reach);
    if (proven.move != 0) return proven.move;
    return reach.engineBeyond ? engineMove() : 0;
}
