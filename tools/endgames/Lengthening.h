#pragma once

// Long exact mates are rare among composed candidates. A kept puzzle is a
// good place to look for a longer one: small changes to it (a black piece
// more, a piece a step or two away, a red attacker more) are judged like
// candidates, and a walk of such changes climbs to longer mates.

#include <cstdint>
#include <optional>
#include <string>

#include "Puzzle.h"

namespace endgames {

class Random;

// The position a small random change makes of `fen`; it may be illegal.
std::string nudged(const std::string& fen, Random& rng);

// A walk of `steps` changes from `start`, each judged in the start's style
// with `budget`: a change that stays a puzzle at least as long is taken (one
// of the same length only now and then, to wander). The longest puzzle
// reached, first reached first, when it is longer than `start`.
std::optional<Puzzle> lengthened(const Puzzle& start, uint64_t walkSeed, int steps,
                                 const ProofBudget& budget, CCGameData& scratch,
                                 MateProver& prover);

}  // namespace endgames
