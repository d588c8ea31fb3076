#pragma once

// The generator of the senior ladder: candidates from the composer, proven
// by the mate prover, kept when new, then ordered from easier to harder
// around the ladder's fixed entries.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Puzzle.h"

namespace endgames {

inline constexpr int kLadderSize = 3599;
inline constexpr int kLongestMate = 20;

struct GenerationPlan {
    uint64_t seed = 0;
    uint64_t maxCandidates = 0;
    // The budget of a pressing candidate; the verifier solves every entry
    // with it.
    ProofBudget budget;
    // The budget of a quiet-move candidate: no part of it larger than the
    // pressing one's, so that the verifier's solve finds the same solution.
    // Most quiet candidates have no mate at all, and a tight budget drops
    // them early.
    ProofBudget quietBudget;
    // How many generated puzzles of each mate length the ladder takes.
    std::array<int, kLongestMate + 1> quota{};
    // The share of each quota, in percent, first given to puzzles with one
    // key move that need a quiet move on the way to checkmate, from mates in
    // kQuietFromLength up.
    int quietSharePercent = 0;
    // At most this share of a length's quota, in percent, has two winning
    // first moves; every other entry has one key move.
    int twoKeyPercent = 0;
    // At most this many puzzles of a length win only by stalemate.
    int stalemateOnlyPerLength = 0;
    // At most this share of a length's quota, in percent, is a bare
    // technique exercise, and at most attackerSetPercent has one set of red
    // attackers (while others are to be had).
    int bareTechniquePercent = 100;
    int attackerSetPercent = 100;
    // The shape proofs of every puzzle the ladder may take.
    ShapeBudget shapeBudget;
    // `endgames improve`: the candidates of the stream from improveFrom on
    // (improveCount of them), and quietCount quiet-move candidates after them.
    uint64_t improveFrom = 0;
    uint64_t improveCount = 0;
    uint64_t quietCount = 0;
    // Every collected puzzle of this many moves or more starts a walk of
    // this many small changes in search of a longer one.
    int lengthenFrom = 0;
    int lengtheningSteps = 0;

    const ProofBudget& budgetFor(CandidateStyle style) const {
        return style == CandidateStyle::Quiet ? quietBudget : budget;
    }
};

// The shortest mates are warm-ups; only from this length up do the puzzles
// that need a quiet move get their share of a quota first.
inline constexpr int kQuietFromLength = 4;

// The plan the table in the game is built from.
GenerationPlan ladderPlan();

// Composes candidate `index` of the plan's stream and judges it in its style.
std::optional<Puzzle> assessStreamCandidate(const GenerationPlan& plan, uint64_t index,
                                            CCGameData& scratch, MateProver& prover);

// The ladder's fixed entries, by index, with their records as given (see
// docs/endgames.md for what the prover finds).
struct FixedEntry {
    int index;
    const char* fen;
    int redMoves;
    bool checksOnly;
};
const std::vector<FixedEntry>& fixedEntries();

// Proves candidates in stream order until every quota is full or the plan's
// candidates are used up. `progress` hears the number of candidates tried and
// of puzzles kept after every block.
std::vector<Puzzle> collectPuzzles(const GenerationPlan& plan, int threads,
                                   const std::function<void(uint64_t, size_t)>& progress);

// The longer puzzles that walks from the collected ones reach (see
// Lengthening.h), new ones only, in the order of the puzzles they started
// from. `progress` hears the number of walks done and of puzzles found.
std::vector<Puzzle> lengthenPuzzles(const std::vector<Puzzle>& collected,
                                    const GenerationPlan& plan, int threads,
                                    const std::function<void(uint64_t, size_t)>& progress);

// Whether a puzzle may stand in the ladder: its shape settled, at most two
// winning first moves and not every one.
bool meetsKeyMoveRules(const Puzzle& puzzle);

// Judges the shape of every puzzle (see KeyMoves.h) on `threads` threads.
void shapePuzzles(std::vector<Puzzle>& puzzles, const ShapeBudget& budget, int threads,
                  const std::function<void(uint64_t, size_t)>& progress);

// The new puzzles (not among `known`, mirror images included) of `count`
// candidates of the stream, from `first` on, every `stride`th, every length
// kept; `known` learns them.
std::vector<Puzzle> collectRange(const GenerationPlan& plan, uint64_t first, uint64_t count,
                                 uint64_t stride, std::set<std::string>& known, int threads,
                                 const std::function<void(uint64_t, size_t)>& progress);

// The puzzles that fill `slots` places, in collection order, only those that
// meet the key move rules: each length up to its quota (its quiet share
// first from puzzles with one key move and a quiet move on the way to
// checkmate; then those with one key move, the plan's limits on stalemate
// wins, bare technique and one set of attackers kept while it can be; then
// two-key puzzles up to their share), then the longest puzzles with one key
// move of the rest.
std::vector<Puzzle> selectPuzzles(const std::vector<Puzzle>& collected, const GenerationPlan& plan,
                                  size_t slots);

// The whole ladder: the fixed entries at their indices and the collected
// puzzles in rising order of length in between. Within a length the sets of
// red attackers take turns, the largest set first, each set easier first,
// so that no set runs on and the piece count does not climb within a length
// only to fall at the next.
std::vector<Puzzle> arrangeLadder(std::vector<Puzzle> collected);

// The two table files of the game, as text.
std::string endgameTableText(const std::vector<Puzzle>& ladder);
std::string mateTableText(const std::vector<Puzzle>& ladder);

}  // namespace endgames
