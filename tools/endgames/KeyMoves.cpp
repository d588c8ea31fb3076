#include "KeyMoves.h"

#include "CheckmateProver.h"
#include "engine/GameData.h"

using namespace CCStatic;

namespace endgames {

FirstMoves winningFirstMoves(CCGameData& pos, MateProver& prover, int redMoves, int limit,
                             uint64_t nodeBudget) {
    prover.forget();
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    FirstMoves found;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        pos.undoMakeMove();
        ++found.legal;
    }
    for (int i = 0; i < count && (limit == 0 || found.winning < limit); ++i) {
        const Proof proof =
            prover.proveMove(pos, moves[i], redMoves, MateScope::AllMoves, nodeBudget);
        if (proof == Proof::Unknown) return found;
        if (proof == Proof::Mate) ++found.winning;
    }
    found.settled = Proof::Mate;
    return found;
}

PuzzleShape puzzleShape(const std::string& fen, int redMoves, CCGameData& pos, MateProver& prover,
                        CheckmateProver& checkmates, const ShapeBudget& budget, int keyLimit) {
    PuzzleShape shape;
    if (!pos.fromFen(fen.c_str())) return shape;
    pos.setIrrev();
    shape.firstMoves = winningFirstMoves(pos, prover, redMoves, keyLimit, budget.firstMoveNodes);
    shape.checkmates = checkmates.prove(pos, redMoves, budget.checkmateNodes);
    prover.forget();
    const Proof byChecks =
        prover.prove(pos, redMoves, MateScope::ChecksOnly, budget.checkmateNodes);
    if (byChecks != Proof::Unknown) {
        shape.needsQuietMove = byChecks == Proof::NoMate ? Proof::Mate : Proof::NoMate;
    }
    return shape;
}

std::string keyMoveFault(const FirstMoves& firstMoves) {
    if (firstMoves.settled == Proof::Unknown) {
        return "the count of its winning first moves ran out of nodes";
    }
    if (firstMoves.allWin()) return "every red first move wins";
    if (firstMoves.winning > kMostKeyMoves) {
        return "more than " + std::to_string(kMostKeyMoves) + " red first moves win";
    }
    return {};
}

}  // namespace endgames
