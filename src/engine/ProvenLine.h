#pragma once

// A puzzle's proven line: red's first move of the shortest forced mate, and
// black's reply that keeps red's forced mate the longest. Both come from
// exhaustive proofs within a node budget, so the line is the same on every
// machine; where a proof does not reach, the caller's engine decides.

#include <cstdint>
#include <functional>

#include "engine/MateProver.h"

class CCGameData;

// The table size of a game's proofs: the node counts, and so which proofs
// fit a budget, depend on it.
inline constexpr int kPuzzleProofHashBits = 18;

// How far the proofs of one move may look. No proof is made when redMoves
// is 0 or less.
struct ProofReach {
    // Red's moves still allowed for the mate, the move proven included when
    // red is to move.
    int redMoves = 0;
    MateScope scope = MateScope::AllMoves;
    // The nodes of every proof of one move together.
    uint64_t nodeBudget = 0;
    // Whether a move the proofs do not reach is the engine's; otherwise
    // there is none (0).
    bool engineBeyond = true;
};

struct ProvenMove {
    uint16_t move = 0;  // 0: nothing proven within reach
    // Red's forced mate: with the move when red plays it, after it when black
    // does.
    int redMoves = 0;
};

// Red to move: the first move of red's shortest forced mate within reach.
ProvenMove provenWinningMove(MateProver& prover, CCGameData& pos, const ProofReach& reach);

// Black to move: the reply after which red's shortest forced mate is the
// longest, the first such reply in generation order when several tie.
// Nothing when a reply escapes every mate within reach (red has left the
// proven path) or the budget runs out first.
ProvenMove longestDefence(MateProver& prover, CCGameData& pos, const ProofReach& reach);

// The proven move of the side to move, or else engineMove()'s (0 when the
// reach says the engine does not decide beyond the proofs).
uint16_t provenOrEngineMove(MateProver& prover, CCGameData& pos, const ProofReach& reach,
                            const std::function<uint16_t()>& engineMove);
