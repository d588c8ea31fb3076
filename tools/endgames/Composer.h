#pragma once

// Composes candidate puzzles in the style of the senior ladder: red's king
// alone in its palace, a few red attackers against a black king with more
// material. Most candidates have black pawns and chariots pressing on red's
// palace; a fixed share leaves black little counterplay, so that red has time
// for a quiet move. A candidate is only a guess; the prover decides whether
// it stays.

#include <cstdint>
#include <string>

#include "Puzzle.h"

namespace endgames {

// Every this many candidates one, the multiples of it, is a quiet-move
// candidate. Its proof costs tens of times a pressing one's: no threat cuts
// red's tries short.
inline constexpr uint64_t kQuietEvery = 120;

struct Candidate {
    std::string fen;
    CandidateStyle style;
};

// Candidate number `index` of the stream named by `seed`: the same numbers
// always give the same text. The text may still be illegal.
Candidate composeCandidate(uint64_t seed, uint64_t index);

}  // namespace endgames
