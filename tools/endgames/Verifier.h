#pragma once

// Checks ladder entries one by one: the table's FEN form, a legal position,
// no repeat of another entry (mirror images included) and a proven forced mate
// within the recorded length that is not there one move sooner. A composed
// entry is also proven economical: red needs every piece to mate that soon,
// and each black piece changes the length or the solution's first move; at
// most two of red's first moves win within the length, and not every one.

#include <cstdint>
#include <string>
#include <vector>

namespace endgames {

struct LadderEntry {
    std::string fen;
    int redMoves = 0;
    bool checksOnly = false;
};

struct VerificationReport {
    int checked = 0;
    // One line per fault: the index, the FEN and what is wrong.
    std::vector<std::string> failures;
};

// Node budget of one proof in verification (a composed entry's solution
// takes the generator's budgets, so that it is the generator's solution).
inline constexpr uint64_t kVerificationNodes = 60000000;

// Verifies entries first..last (inclusive) of `ladder`; repeats are looked for
// in the whole ladder.
VerificationReport verifyLadder(const std::vector<LadderEntry>& ladder, int first, int last,
                                int threads);

// The faults of one entry, proof included; empty when it is sound.
std::vector<std::string> entryFaults(const LadderEntry& entry);

}  // namespace endgames
