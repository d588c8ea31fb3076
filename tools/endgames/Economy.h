#pragma once

// Whether every piece of a puzzle earns its place. A red piece is spare when
// red still mates within the puzzle's length without it; a black piece is idle
// when without it the length and the solution's first move stay the same. A
// composed puzzle has neither.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MateProver.h"

class CCGameData;

namespace endgames {

struct ProofBudget;

// The board cells (0-89, rank by rank from black's back rank) of one side's
// pieces other than its king, in that order.
std::vector<int> pieceCells(const std::string& fen, bool red);

// The table FEN with the piece on `cell` taken off.
std::string withoutPieceAt(const std::string& fen, int cell);

struct EconomyVerdict {
    // Mate: some piece is spare or idle (`reduced` is the puzzle without it);
    // NoMate: every piece plays its part; Unknown: a proof ran out of nodes.
    Proof excess = Proof::Unknown;
    std::string reduced;
    std::string why;  // which piece, when one is spare or idle
};

// Red's pieces of a puzzle that mates in `redMoves`, tried one by one.
EconomyVerdict spareRedPiece(const std::string& fen, int redMoves, CCGameData& scratch,
                             MateProver& prover, uint64_t nodeBudget);

// Black's pieces of a puzzle that mates in `redMoves` starting with
// `firstMove`, tried one by one.
EconomyVerdict idleBlackPiece(const std::string& fen, int redMoves, uint16_t firstMove,
                              CCGameData& scratch, MateProver& prover, uint64_t nodeBudget);

}  // namespace endgames
