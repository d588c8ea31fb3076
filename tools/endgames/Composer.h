#pragma once

// Composes candidate puzzles in the style of the senior ladder: red's king
// alone in its palace under black's threat, a few red attackers against a
// black king with more material, black pawns and chariots pressing on red's
// palace. A candidate is only a guess; the prover decides whether it stays.

#include <cstdint>
#include <string>

namespace endgames {

// The FEN of candidate number `index` of the stream named by `seed`: the same
// numbers always give the same text. The text may still be illegal.
std::string composeCandidate(uint64_t seed, uint64_t index);

// Whether candidate `index` is judged as a quiet-move puzzle rather than one
// under black's threat: a fixed share of the stream.
bool isQuietCandidate(uint64_t index);

}  // namespace endgames
