#include "Generation.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "CheckmateProver.h"
#include "Composer.h"
#include "KeyMoves.h"
#include "Lengthening.h"
#include "Parallel.h"
#include "PositionRules.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

namespace endgames {

namespace {

constexpr uint64_t kBlockSize = 65536;
// Walks take far longer each: smaller blocks keep the progress moving.
constexpr uint64_t kWalkBlockSize = 256;
// Shape proofs vary from microseconds to seconds: large blocks keep the
// threads busy past the slow ones.
constexpr uint64_t kShapeBlockSize = 4096;
// Puzzles from this length up are rare enough that every one is kept, to
// stand in for a longer length whose quota stays short.
constexpr int kSpareFromLength = 4;

struct Worker {
    CCGameData pos;
    MateProver prover{kProofHashBits};
};

struct ShapeWorker {
    CCGameData pos;
    MateProver prover{kProofHashBits};
    CheckmateProver checkmates;
};

// How many short puzzles `endgames improve` keeps of each length below
// kSpareFromLength, as a multiple of the quota: enough to choose from.
constexpr int kShortSpareFactor = 8;

bool quotasFull(const GenerationPlan& plan, const std::array<int, kLongestMate + 1>& kept) {
    for (int length = 0; length <= kLongestMate; ++length) {
        if (kept[length] < plan.quota[length]) return false;
    }
    return true;
}

bool easierFirst(const Puzzle& a, const Puzzle& b) {
    if (a.redMoves != b.redMoves) return a.redMoves < b.redMoves;
    if (a.pieces != b.pieces) return a.pieces < b.pieces;
    if (a.blackDefence != b.blackDefence) return a.blackDefence < b.blackDefence;
    return a.fen < b.fen;
}

}  // namespace

GenerationPlan ladderPlan() {
    GenerationPlan plan;
    plan.seed = 20261223;
    plan.maxCandidates = 3500000;
    // A few warm-ups below four moves, then as many of each length as the
    // stream gives, the longest lengths taking every puzzle found.
    plan.quota = {0,   38,  52,  60,  850, 850, 400, 400, 300, 200, 100,
                  100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    plan.quietBudget.fullWidthNodes = 300000;
    plan.quietBudget.longestQuietMate = 6;
    plan.quietBudget.candidateNodes = 1000000;
    plan.quietSharePercent = 45;
    plan.twoKeyPercent = 6;
    plan.stalemateOnlyPerLength = 3;
    plan.bareTechniquePercent = 3;
    plan.attackerSetPercent = 12;
    plan.improveFrom = 3500000;
    plan.improveCount = 2000000;
    plan.quietCount = 60000;
    plan.lengthenFrom = 6;
    plan.lengtheningSteps = 60;
    return plan;
}

std::optional<Puzzle> assessStreamCandidate(const GenerationPlan& plan, uint64_t index,
                                            CCGameData& scratch, MateProver& prover) {
    const Candidate candidate = composeCandidate(plan.seed, index);
    return assessCandidate(candidate.fen, candidate.style, scratch, prover,
                           plan.budgetFor(candidate.style));
}

const std::vector<FixedEntry>& fixedEntries() {
    static const std::vector<FixedEntry> entries = {
        {0, "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w", 2, false},
        {1, "3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w", 1, false},
        {2, "2bak4/4a4/4b4/9/9/2B6/2C6/9/3rr4/2C2K3 w", 2, false},
        {3, "2b1kNc1C/3n2R2/b2N5/1r6c/7n1/9/9/5p3/4p4/5K3 w", 1, false},
        {4, "3aR1b2/3k4C/3ab4/7N1/9/9/9/2n6/3r1p3/4K4 w", 2, false},
        {3596, "2P5n/4a4/1P2k2PN/3R5/9/9/1r7/3p5/4p4/3K5 w", 18, false},
        {3597, "5N3/5k3/n1c1R4/4N4/9/9/9/3p5/1C2p2p1/1rCK1nrc1 w", 13, true},
        {3598, "8r/3nak2r/3a5/2pN2C2/2b1R1b1n/3p1p2c/9/5p3/4p4/5K1c1 w", 14, false},
    };
    return entries;
}

std::vector<Puzzle> collectPuzzles(const GenerationPlan& plan, int threads,
                                   const std::function<void(uint64_t, size_t)>& progress) {
    std::set<std::string> seen;
    for (const FixedEntry& entry : fixedEntries()) seen.insert(distinctnessKey(entry.fen));
    std::array<int, kLongestMate + 1> kept{};
    std::vector<Puzzle> puzzles;
    for (uint64_t first = 0; first < plan.maxCandidates && !quotasFull(plan, kept);
         first += kBlockSize) {
        const uint64_t last = std::min(first + kBlockSize, plan.maxCandidates);
        std::vector<std::optional<Puzzle>> found(last - first);
        forEachIndex(
            first, last, threads, [] { return std::make_unique<Worker>(); },
            [&](Worker& worker, uint64_t index) {
                found[index - first] =
                    assessStreamCandidate(plan, index, worker.pos, worker.prover);
            });
        for (auto& puzzle : found) {
            if (!puzzle) continue;
            const bool wanted = kept[puzzle->redMoves] < plan.quota[puzzle->redMoves] ||
                                puzzle->redMoves >= kSpareFromLength;
            if (!wanted || !seen.insert(distinctnessKey(puzzle->fen)).second) continue;
            ++kept[puzzle->redMoves];
            puzzles.push_back(std::move(*puzzle));
        }
        progress(last, puzzles.size());
    }
    return puzzles;
}

std::vector<Puzzle> lengthenPuzzles(const std::vector<Puzzle>& collected,
                                    const GenerationPlan& plan, int threads,
                                    const std::function<void(uint64_t, size_t)>& progress) {
    std::set<std::string> seen;
    for (const FixedEntry& entry : fixedEntries()) seen.insert(distinctnessKey(entry.fen));
    std::vector<const Puzzle*> starts;
    for (const Puzzle& puzzle : collected) {
        seen.insert(distinctnessKey(puzzle.fen));
        if (puzzle.redMoves >= plan.lengthenFrom) starts.push_back(&puzzle);
    }
    std::vector<Puzzle> longer;
    for (uint64_t first = 0; first < starts.size(); first += kWalkBlockSize) {
        const uint64_t last = std::min<uint64_t>(first + kWalkBlockSize, starts.size());
        std::vector<std::optional<Puzzle>> found(last - first);
        forEachIndex(
            first, last, threads, [] { return std::make_unique<Worker>(); },
            [&](Worker& worker, uint64_t index) {
                const Puzzle& start = *starts[index];
                found[index - first] = lengthened(
                    start, plan.seed * 0x9E3779B97F4A7C15ull + index, plan.lengtheningSteps,
                    plan.budgetFor(start.style), worker.pos, worker.prover);
            });
        for (auto& puzzle : found) {
            if (puzzle && seen.insert(distinctnessKey(puzzle->fen)).second) {
                longer.push_back(std::move(*puzzle));
            }
        }
        progress(last, longer.size());
    }
    return longer;
}

bool meetsKeyMoveRules(const Puzzle& puzzle) {
    return puzzle.shape.settled() && keyMoveFault(puzzle.shape.firstMoves).empty();
}

void shapePuzzles(std::vector<Puzzle>& puzzles, const ShapeBudget& budget, int threads,
                  const std::function<void(uint64_t, size_t)>& progress) {
    for (uint64_t first = 0; first < puzzles.size(); first += kShapeBlockSize) {
        const uint64_t last = std::min<uint64_t>(first + kShapeBlockSize, puzzles.size());
        forEachIndex(
            first, last, threads, [] { return std::make_unique<ShapeWorker>(); },
            [&](ShapeWorker& worker, uint64_t i) {
                Puzzle& puzzle = puzzles[i];
                puzzle.shape = puzzleShape(puzzle.fen, puzzle.redMoves, worker.pos, worker.prover,
                                           worker.checkmates, budget);
            });
        progress(last, puzzles.size());
    }
}

std::vector<Puzzle> collectRange(const GenerationPlan& plan, uint64_t first, uint64_t count,
                                 uint64_t stride, std::set<std::string>& known, int threads,
                                 const std::function<void(uint64_t, size_t)>& progress) {
    std::array<int, kLongestMate + 1> kept{};
    std::vector<Puzzle> puzzles;
    for (uint64_t from = 0; from < count; from += kBlockSize) {
        const uint64_t to = std::min(from + kBlockSize, count);
        std::vector<std::optional<Puzzle>> found(to - from);
        forEachIndex(
            from, to, threads, [] { return std::make_unique<Worker>(); },
            [&](Worker& worker, uint64_t n) {
                found[n - from] =
                    assessStreamCandidate(plan, first + n * stride, worker.pos, worker.prover);
            });
        for (auto& puzzle : found) {
            if (!puzzle) continue;
            const int length = puzzle->redMoves;
            const bool wanted =
                length >= kSpareFromLength || kept[length] < kShortSpareFactor * plan.quota[length];
            if (!wanted || !known.insert(distinctnessKey(puzzle->fen)).second) continue;
            ++kept[length];
            puzzles.push_back(std::move(*puzzle));
        }
        progress(to, puzzles.size());
    }
    return puzzles;
}

namespace {

// What one length has taken so far, against the plan's limits.
struct LengthTally {
    size_t taken = 0;
    size_t twoKeys = 0;
    int stalemateOnly = 0;
    size_t bare = 0;
    std::map<std::string, size_t> perAttackers;
};

size_t shareOf(size_t whole, int percent) {
    return std::max<size_t>(1, whole * static_cast<size_t>(percent) / 100);
}

}  // namespace

std::vector<Puzzle> selectPuzzles(const std::vector<Puzzle>& collected, const GenerationPlan& plan,
                                  size_t slots) {
    std::vector<bool> chosen(collected.size());
    std::array<LengthTally, kLongestMate + 1> tallies{};
    size_t count = 0;
    enum class Pass { QuietKey, VariedKey, AnyKey, TwoKeys };
    // Takes puzzles of `length` in this pass until the length holds `upTo`,
    // the plan's limits reckoned on `share` places.
    auto takeFirst = [&](int length, size_t upTo, size_t share, Pass pass) {
        LengthTally& tally = tallies[length];
        for (size_t i = 0; i < collected.size() && tally.taken < upTo && count < slots; ++i) {
            const Puzzle& puzzle = collected[i];
            if (chosen[i] || puzzle.redMoves != length || !meetsKeyMoveRules(puzzle)) continue;
            const PuzzleShape& shape = puzzle.shape;
            const bool twoKeys = !shape.uniqueKey();
            if (twoKeys != (pass == Pass::TwoKeys)) continue;
            if (twoKeys && tally.twoKeys >= share * plan.twoKeyPercent / 100) continue;
            if (pass == Pass::QuietKey && !shape.genuineQuietMove()) continue;
            if (shape.stalemateOnly() && tally.stalemateOnly >= plan.stalemateOnlyPerLength)
                continue;
            const bool bare = isBareTechnique(puzzle.fen);
            if (bare && tally.bare >= shareOf(share, plan.bareTechniquePercent)) continue;
            const std::string attackers = redAttackers(puzzle.fen);
            const bool varied = pass == Pass::QuietKey || pass == Pass::VariedKey;
            if (varied &&
                tally.perAttackers[attackers] >= shareOf(share, plan.attackerSetPercent)) {
                continue;
            }
            chosen[i] = true;
            ++tally.taken;
            tally.twoKeys += twoKeys;
            tally.stalemateOnly += shape.stalemateOnly();
            tally.bare += bare;
            ++tally.perAttackers[attackers];
            ++count;
        }
    };
    for (int length = 1; length <= kLongestMate; ++length) {
        const size_t quota = static_cast<size_t>(plan.quota[length]);
        const size_t quietShare =
            length >= kQuietFromLength ? quota * plan.quietSharePercent / 100 : 0;
        takeFirst(length, quietShare, quota, Pass::QuietKey);
        takeFirst(length, quota, quota, Pass::VariedKey);
        takeFirst(length, quota, quota, Pass::AnyKey);
        takeFirst(length, quota, quota, Pass::TwoKeys);
    }
    // A quota left short is made up from the longest spare puzzles with one
    // key move, so that the ladder keeps its height.
    for (int length = kLongestMate; length >= 1 && count < slots; --length) {
        takeFirst(length, slots, slots, Pass::AnyKey);
    }
    std::vector<Puzzle> selected;
    for (size_t i = 0; i < collected.size(); ++i) {
        if (chosen[i]) selected.push_back(collected[i]);
    }
    return selected;
}

namespace {

// One length's puzzles, the sets of red attackers taking turns: each time
// the set with the most puzzles left that is not the one just placed (the
// first in name order on a tie), each set's puzzles easier first.
void interleaveAttackers(std::vector<Puzzle>::iterator first, std::vector<Puzzle>::iterator last,
                         std::string& previous) {
    std::map<std::string, std::vector<Puzzle>> sets;
    for (auto it = first; it != last; ++it) sets[redAttackers(it->fen)].push_back(*it);
    std::map<std::string, size_t> next;
    for (auto out = first; out != last; ++out) {
        const std::string* best = nullptr;
        size_t bestLeft = 0;
        for (const auto& [set, puzzles] : sets) {
            const size_t left = puzzles.size() - next[set];
            if (set != previous && left > bestLeft) {
                best = &set;
                bestLeft = left;
            }
        }
        // Only the set just placed has puzzles left.
        if (best == nullptr) best = &sets.find(previous)->first;
        *out = sets[*best][next[*best]++];
        previous = *best;
    }
}

}  // namespace

std::vector<Puzzle> arrangeLadder(std::vector<Puzzle> collected) {
    std::sort(collected.begin(), collected.end(), easierFirst);
    std::string previous;
    for (auto first = collected.begin(); first != collected.end();) {
        const auto last = std::find_if(
            first, collected.end(), [&](const Puzzle& p) { return p.redMoves != first->redMoves; });
        interleaveAttackers(first, last, previous);
        first = last;
    }
    std::vector<Puzzle> ladder(kLadderSize);
    for (const FixedEntry& entry : fixedEntries()) {
        ladder[entry.index] = Puzzle{entry.fen, entry.redMoves, entry.checksOnly};
    }
    auto next = collected.begin();
    for (Puzzle& slot : ladder) {
        if (!slot.fen.empty() || next == collected.end()) continue;
        slot = *next++;
    }
    return ladder;
}

std::string endgameTableText(const std::vector<Puzzle>& ladder) {
    std::string text =
        "// The senior endgame ladder, in ladder order: 3599 positions and the empty\n"
        "// closing entry that the ladder never reaches. Written by `endgames`.\n";
    for (const Puzzle& puzzle : ladder) text += "\"" + puzzle.fen + "\",\n";
    return text + "\"\",\n";
}

std::string mateTableText(const std::vector<Puzzle>& ladder) {
    std::string text =
        "// The proven mate of every senior ladder entry, by index: {red moves, proven\n"
        "// over checking moves only}. Written by `endgames`.\n";
    char line[64];
    for (size_t i = 0; i < ladder.size(); ++i) {
        std::snprintf(line, sizeof line, "{%d, %s},  // %zu\n", ladder[i].redMoves,
                      ladder[i].checksOnly ? "true" : "false", i);
        text += line;
    }
    return text + "{0, false},\n";
}

}  // namespace endgames
