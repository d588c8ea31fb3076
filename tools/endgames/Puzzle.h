#pragma once

// A proven endgame and what the ladder orders it by.

#include <cstdint>
#include <optional>
#include <string>

#include "KeyMoves.h"

class CCGameData;
class MateProver;

namespace endgames {

// What a candidate has to show beside a forced mate.
enum class CandidateStyle : uint8_t {
    // Black threatens mate at once: red must keep pressing.
    Pressing,
    // No threat is asked for, but every solution needs a quiet move.
    Quiet,
};

struct Puzzle {
    std::string fen;
    int redMoves = 0;
    // The proof covers red's checking moves only (a given entry); otherwise
    // redMoves is the shortest mate over every red move.
    bool checksOnly = false;
    // Red has no continuous-check mate within redMoves: every solution
    // takes at least one quiet (non-checking) red move.
    bool needsQuietMove = false;
    int pieces = 0;
    // Black's defensive resources: its pieces other than the king and its
    // legal moves in the position, the more the harder.
    int blackDefence = 0;
    // The style it was composed and judged in.
    CandidateStyle style = CandidateStyle::Pressing;
    // Its key moves and finish, once judged (see KeyMoves.h).
    PuzzleShape shape{};
};

// Node budgets of one assessment. They are part of what a proof means: the
// same budgets always give the same puzzles.
struct ProofBudget {
    int longestMate = 20;
    // The continuous-check mate that bounds the search over all moves.
    uint64_t checkingNodes = 400000;
    // The search over all moves of every shorter length, together.
    uint64_t fullWidthNodes = 2000000;
    // How far the search over all moves looks when no checking mate bounds it.
    int longestQuietMate = 8;
    // Each proof that a piece is spare or idle.
    uint64_t economyNodes = 1000000;
    // Every proof of one candidate together, pieces taken off included.
    uint64_t candidateNodes = 8000000;
};

// Hash size of every prover that judges puzzles: the generator and the
// verifier search alike, so they find the same solutions.
inline constexpr int kProofHashBits = 20;

// The shortest mate of a position and the move the proof starts it with.
struct Solution {
    int redMoves = 0;
    bool needsQuietMove = false;
    uint16_t firstMove = 0;
};

// The shortest mate over all moves of the position `pos` holds: first the
// shortest continuous-check mate (which bounds it), then every shorter length
// over all moves, up to longestQuietMate when checks do not mate and
// `lookPastChecks` allows it. Nothing when no mate is found or a proof runs
// out of nodes.
std::optional<Solution> solve(CCGameData& pos, MateProver& prover, const ProofBudget& budget,
                              bool lookPastChecks);

// Whether black, if red passed, would mate at once: the threat a puzzle's red
// side has to outrun.
bool blackThreatensMate(CCGameData& pos);

// The economical puzzle the FEN makes, or nothing. A candidate must be legal,
// red not in check, show its style and red must force mate. A spare red
// piece or an idle black piece is taken off and the smaller position judged
// again; a proof that runs out of nodes rejects the candidate.
std::optional<Puzzle> assessCandidate(const std::string& fen, CandidateStyle style,
                                      CCGameData& scratch, MateProver& prover,
                                      const ProofBudget& budget);

// The proof of a given position as it stands, whatever its style or economy:
// nothing when it is illegal or red has no forced mate within the budget. A
// long continuous-check mate whose shorter lengths do not fit the full-width
// budget is recorded as checks only.
std::optional<Puzzle> provePuzzle(const std::string& fen, CCGameData& scratch, MateProver& prover,
                                  const ProofBudget& budget);

// Pieces and black's defensive resources of a position.
void measure(CCGameData& pos, Puzzle& puzzle);

}  // namespace endgames
