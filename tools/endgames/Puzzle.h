#pragma once

// A proven endgame and what the ladder orders it by.

#include <cstdint>
#include <optional>
#include <string>

class CCGameData;

namespace endgames {

class MateProver;

struct Puzzle {
    std::string fen;
    int redMoves = 0;
    // The proof covers red's checking moves only; otherwise redMoves is the
    // shortest mate over every red move.
    bool checksOnly = false;
    int pieces = 0;
    // Black's defensive resources: its pieces other than the king and its
    // legal moves in the position, the more the harder.
    int blackDefence = 0;
};

// Node budgets of one assessment. They are part of what a proof means: the
// same budgets always give the same puzzles.
struct ProofBudget {
    int longestMate = 20;
    uint64_t checkingNodes = 400000;
    uint64_t fullWidthNodes = 300000;
};

// Whether black, if red passed, would mate at once: the threat a puzzle's red
// side has to outrun.
bool blackThreatensMate(CCGameData& pos);

// The puzzle the FEN makes, or nothing when it is illegal, red is in check,
// black makes no threat or red has no proven forced mate. `scratch` is any
// position object, reused because building one fills its Zobrist tables.
std::optional<Puzzle> assessCandidate(const std::string& fen, CCGameData& scratch,
                                      MateProver& prover, const ProofBudget& budget);

// The proof of a position as it stands, whatever its style: nothing when it
// is illegal or red has no forced mate within the budget.
std::optional<Puzzle> provePuzzle(const std::string& fen, CCGameData& scratch, MateProver& prover,
                                  const ProofBudget& budget);

// Pieces and black's defensive resources of a position.
void measure(CCGameData& pos, Puzzle& puzzle);

}  // namespace endgames
