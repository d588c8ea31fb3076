#include "Puzzle.h"

#include "MateProver.h"
#include "PositionRules.h"
#include "engine/GameData.h"

using namespace CCStatic;

namespace endgames {

bool blackThreatensMate(CCGameData& pos) {
    pos.nullMove();
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    bool threat = false;
    for (int i = 0; i < count && !threat; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        threat = pos.inCheck() && pos.isMate();
        pos.undoMakeMove();
    }
    pos.undoNullMove();
    return threat;
}

void measure(CCGameData& pos, Puzzle& puzzle) {
    puzzle.pieces = 0;
    int blackPieces = 0;
    for (int sq = 0; sq < 256; ++sq) {
        if (pos.squares[sq] == 0) continue;
        ++puzzle.pieces;
        if ((pos.squares[sq] & 16) != 0) ++blackPieces;
    }
    pos.nullMove();
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    int legal = 0;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        ++legal;
        pos.undoMakeMove();
    }
    pos.undoNullMove();
    puzzle.blackDefence = 4 * (blackPieces - 1) + legal;
}

std::optional<Puzzle> assessCandidate(const std::string& fen, CCGameData& pos, MateProver& prover,
                                      const ProofBudget& budget) {
    if (!pos.fromFen(fen.c_str())) return std::nullopt;
    pos.setIrrev();
    if (!positionFault(pos).empty() || pos.inCheck()) return std::nullopt;
    if (!blackThreatensMate(pos)) return std::nullopt;
    return provePuzzle(fen, pos, prover, budget);
}

std::optional<Puzzle> provePuzzle(const std::string& fen, CCGameData& pos, MateProver& prover,
                                  const ProofBudget& budget) {
    if (!pos.fromFen(fen.c_str())) return std::nullopt;
    pos.setIrrev();
    if (!positionFault(pos).empty()) return std::nullopt;
    prover.forget();
    const MateResult checking = prover.shortestMate(pos, 1, budget.longestMate,
                                                    MateScope::ChecksOnly, budget.checkingNodes);
    if (checking.proof != Proof::Mate) return std::nullopt;

    Puzzle puzzle{fen, checking.redMoves, true};
    const MateResult full = prover.shortestMate(pos, 1, checking.redMoves - 1, MateScope::AllMoves,
                                                budget.fullWidthNodes);
    if (full.proof == Proof::Mate) {
        puzzle.redMoves = full.redMoves;
        puzzle.checksOnly = false;
    } else if (full.proof == Proof::NoMate) {
        puzzle.checksOnly = false;
    }
    measure(pos, puzzle);
    return puzzle;
}

}  // namespace endgames
