#include "Puzzle.h"

#include "Economy.h"
#include "PositionRules.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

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

std::optional<Solution> solve(CCGameData& pos, MateProver& prover, const ProofBudget& budget,
                              bool lookPastChecks) {
    prover.forget();
    const MateResult checking = prover.shortestMate(pos, 1, budget.longestMate,
                                                    MateScope::ChecksOnly, budget.checkingNodes);
    const bool checks = checking.proof == Proof::Mate;
    if (!checks && !lookPastChecks) return std::nullopt;
    const int bound = checks ? checking.redMoves - 1 : budget.longestQuietMate;
    const uint16_t checkingMove = prover.winningMove();
    const MateResult full =
        prover.shortestMate(pos, 1, bound, MateScope::AllMoves, budget.fullWidthNodes);
    if (full.proof == Proof::Unknown) return std::nullopt;
    if (full.proof == Proof::NoMate) {
        if (!checks) return std::nullopt;
        return Solution{checking.redMoves, false, checkingMove};
    }
    Solution solution{full.redMoves, true, prover.winningMove()};
    // Without a checking mate found, the quiet move it needs is proven apart.
    if (!checks) {
        const Proof byChecks =
            prover.prove(pos, full.redMoves, MateScope::ChecksOnly, budget.checkingNodes);
        if (byChecks == Proof::Unknown) return std::nullopt;
        solution.needsQuietMove = byChecks == Proof::NoMate;
    }
    return solution;
}

namespace {

// At most this many pieces come off one candidate: each takes a new proof.
constexpr int kMostReductions = 8;

bool isCandidatePosition(const std::string& fen, CCGameData& pos, CandidateStyle style) {
    if (!pos.fromFen(fen.c_str())) return false;
    pos.setIrrev();
    if (!positionFault(pos).empty() || pos.inCheck()) return false;
    return style == CandidateStyle::Quiet || blackThreatensMate(pos);
}

}  // namespace

std::optional<Puzzle> assessCandidate(const std::string& candidate, CandidateStyle style,
                                      CCGameData& pos, MateProver& prover,
                                      const ProofBudget& budget) {
    std::string fen = candidate;
    prover.capTotalNodes(budget.candidateNodes);
    for (int reduction = 0; reduction <= kMostReductions; ++reduction) {
        if (!isCandidatePosition(fen, pos, style)) return std::nullopt;
        const std::optional<Solution> solution =
            solve(pos, prover, budget, style == CandidateStyle::Quiet);
        if (!solution) return std::nullopt;
        const EconomyVerdict red =
            spareRedPiece(fen, solution->redMoves, pos, prover, budget.economyNodes);
        if (red.excess == Proof::Unknown) return std::nullopt;
        if (red.excess == Proof::Mate) {
            fen = red.reduced;
            continue;
        }
        const EconomyVerdict black = idleBlackPiece(fen, solution->redMoves, solution->firstMove,
                                                    pos, prover, budget.economyNodes);
        if (black.excess == Proof::Unknown) return std::nullopt;
        if (black.excess == Proof::Mate) {
            fen = black.reduced;
            continue;
        }
        if (style == CandidateStyle::Quiet && !solution->needsQuietMove) return std::nullopt;
        Puzzle puzzle{fen, solution->redMoves, false, solution->needsQuietMove};
        puzzle.style = style;
        pos.fromFen(fen.c_str());
        pos.setIrrev();
        measure(pos, puzzle);
        return puzzle;
    }
    return std::nullopt;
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
