#pragma once

// What makes a proven mate a puzzle rather than an exercise: one key move
// (a single red first move that wins within the length), a checkmate at the
// end rather than only a stalemate, and a quiet move on the way when checks
// alone do not get there.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/MateProver.h"

class CCGameData;

namespace endgames {

class CheckmateProver;

// Red's first moves that win within a length, counted up to a limit.
struct FirstMoves {
    int legal = 0;
    // The winning ones found, at most the limit asked for.
    int winning = 0;
    // Unknown when a proof ran out of nodes before the count was settled.
    Proof settled = Proof::Unknown;

    bool allWin() const { return settled != Proof::Unknown && legal > 0 && winning == legal; }
};

// Node budgets of the shape proofs. The verifier uses the generator's, so
// that both settle the same entries.
struct ShapeBudget {
    // Each proof that one first move wins or does not.
    uint64_t firstMoveNodes = 5000000;
    // The proof that red checkmates within the length, and the one that
    // checks alone do not win.
    uint64_t checkmateNodes = 20000000;
};

// The winning first moves of the position `pos` holds, within `redMoves`,
// counted until `limit` are found (every one when limit is 0). Starts from a
// cleared table, so that the count depends on nothing searched before.
FirstMoves winningFirstMoves(CCGameData& pos, MateProver& prover, int redMoves, int limit,
                             uint64_t nodeBudget);

// The shape of a proven puzzle as the ladder judges it.
struct PuzzleShape {
    FirstMoves firstMoves{};
    // Mate: red checkmates within the length; NoMate: it wins only by
    // stalemate; Unknown: not settled.
    Proof checkmates = Proof::Unknown;
    // Checks alone do not win within the length (settled when not Unknown).
    Proof needsQuietMove = Proof::Unknown;

    bool settled() const {
        return firstMoves.settled != Proof::Unknown && checkmates != Proof::Unknown &&
               needsQuietMove != Proof::Unknown;
    }
    bool uniqueKey() const { return firstMoves.winning == 1; }
    bool stalemateOnly() const { return checkmates == Proof::NoMate; }
    // A quiet move on the way to checkmate, not a stalemating one.
    bool genuineQuietMove() const {
        return needsQuietMove == Proof::Mate && checkmates == Proof::Mate;
    }
};

// The most winning first moves a ladder entry may have.
inline constexpr int kMostKeyMoves = 2;

// The shape of the puzzle `fen`, which mates in `redMoves`; first moves are
// counted up to `keyLimit` (kMostKeyMoves + 1 is enough to judge an entry, 0
// counts them all).
PuzzleShape puzzleShape(const std::string& fen, int redMoves, CCGameData& scratch,
                        MateProver& prover, CheckmateProver& checkmates, const ShapeBudget& budget,
                        int keyLimit = kMostKeyMoves + 1);

// Why an entry of that shape breaks the key move rules, or an empty text.
std::string keyMoveFault(const FirstMoves& firstMoves);

}  // namespace endgames
