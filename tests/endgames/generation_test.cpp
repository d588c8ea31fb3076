#include "Generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composer.h"
#include "PositionRules.h"
#include "Verifier.h"

using namespace endgames;

namespace {

TEST(Composer, ACandidateDependsOnlyOnSeedAndIndex) {
    for (uint64_t index : {0ull, 1ull, 977ull, 123456789ull}) {
        EXPECT_EQ(composeCandidate(7, index).fen, composeCandidate(7, index).fen);
    }
    EXPECT_NE(composeCandidate(7, 1).fen, composeCandidate(7, 2).fen);
    EXPECT_NE(composeCandidate(7, 1).fen, composeCandidate(8, 1).fen);
}

TEST(Composer, WritesCandidatesInTheTableForm) {
    for (uint64_t index = 0; index < 500; ++index) {
        const std::string fen = composeCandidate(20261223, index).fen;
        EXPECT_FALSE(placementOf(fen).empty()) << fen;
    }
}

GenerationPlan smallPlan() {
    GenerationPlan plan = ladderPlan();
    plan.maxCandidates = 1500;
    return plan;
}

TEST(Generation, CollectsTheSamePuzzlesOnAnyNumberOfThreads) {
    const auto ignore = [](uint64_t, size_t) {};
    const std::vector<Puzzle> alone = collectPuzzles(smallPlan(), 1, ignore);
    const std::vector<Puzzle> shared = collectPuzzles(smallPlan(), 3, ignore);
    ASSERT_FALSE(alone.empty());
    ASSERT_EQ(alone.size(), shared.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].fen, shared[i].fen);
        EXPECT_EQ(alone[i].redMoves, shared[i].redMoves);
        EXPECT_EQ(alone[i].checksOnly, shared[i].checksOnly);
    }
}

TEST(Generation, CollectedPuzzlesThatMeetTheKeyMoveRulesAreLegalNewAndProven) {
    std::vector<Puzzle> puzzles = collectPuzzles(smallPlan(), 2, [](uint64_t, size_t) {});
    const size_t collected = puzzles.size();
    shapePuzzles(puzzles, ladderPlan().shapeBudget, 2, [](uint64_t, size_t) {});
    std::erase_if(puzzles, [](const Puzzle& puzzle) { return !meetsKeyMoveRules(puzzle); });
    // Some collected mates have too many winning first moves to stand.
    EXPECT_LT(puzzles.size(), collected);
    // The fixed entries come first so that a repeat of one shows on the puzzle.
    std::vector<LadderEntry> entries;
    for (const FixedEntry& fixed : fixedEntries()) entries.push_back({fixed.fen, 1, false});
    const int first = static_cast<int>(entries.size());
    for (const Puzzle& puzzle : puzzles) {
        entries.push_back({puzzle.fen, puzzle.redMoves, puzzle.checksOnly});
    }
    const VerificationReport report =
        verifyLadder(entries, first, static_cast<int>(entries.size()) - 1, 2);
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

// A judged puzzle: `keys` winning first moves, a checkmate at the end unless
// it wins only by stalemate, a quiet move on the way when `quiet`.
Puzzle shaped(const char* fen, int redMoves, int keys = 1, bool quiet = false,
              bool stalemateOnly = false) {
    Puzzle puzzle{fen, redMoves};
    puzzle.needsQuietMove = quiet;
    puzzle.shape.firstMoves = {20, keys, Proof::Mate};
    puzzle.shape.checkmates = stalemateOnly ? Proof::NoMate : Proof::Mate;
    puzzle.shape.needsQuietMove = quiet ? Proof::Mate : Proof::NoMate;
    return puzzle;
}

TEST(Generation, SelectionFillsShortQuotasWithTheLongestSpares) {
    GenerationPlan plan;
    plan.quota[1] = 2;
    plan.quota[2] = 1;
    plan.quota[3] = 3;
    std::vector<Puzzle> collected;
    for (const auto& [fen, redMoves] : {std::pair{"a", 1},
                                        {"b", 1},
                                        {"c", 1},
                                        {"d", 2},
                                        {"e", 2},
                                        {"f", 3},
                                        {"g", 5},
                                        {"h", 4},
                                        {"i", 5}}) {
        collected.push_back(shaped(fen, redMoves));
    }
    std::vector<std::string> chosen;
    for (const Puzzle& puzzle : selectPuzzles(collected, plan, 7)) chosen.push_back(puzzle.fen);
    // Quotas first (a, b, d, f), then the longest: g and i (5), h (4).
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "b", "d", "f", "g", "h", "i"}));
}

// The verifier solves every entry with the pressing budget: it re-finds a
// quiet puzzle's solution only if no part of the quiet budget is larger.
TEST(Generation, TheQuietBudgetFitsInTheVerifiersBudget) {
    const GenerationPlan plan = ladderPlan();
    const ProofBudget& quiet = plan.quietBudget;
    const ProofBudget& pressing = plan.budget;
    EXPECT_LE(quiet.longestMate, pressing.longestMate);
    EXPECT_LE(quiet.checkingNodes, pressing.checkingNodes);
    EXPECT_LE(quiet.fullWidthNodes, pressing.fullWidthNodes);
    EXPECT_LE(quiet.longestQuietMate, pressing.longestQuietMate);
    EXPECT_LE(quiet.candidateNodes, pressing.candidateNodes);
}

TEST(Generation, SelectionGivesAQuotasQuietShareToQuietPuzzlesFirst) {
    GenerationPlan plan;
    plan.quota[1] = 1;
    plan.quota[kQuietFromLength] = 4;
    plan.quietSharePercent = 50;
    auto puzzle = [](const char* fen, int redMoves, bool quiet) {
        return shaped(fen, redMoves, 1, quiet);
    };
    const int length = kQuietFromLength;
    const std::vector<Puzzle> collected = {
        puzzle("a", 1, false),      puzzle("b", 1, true),       puzzle("c", length, false),
        puzzle("d", length, false), puzzle("e", length, false), puzzle("f", length, true),
        puzzle("g", length, true),  puzzle("h", length, true),
    };
    std::vector<std::string> chosen;
    for (const Puzzle& p : selectPuzzles(collected, plan, 5)) chosen.push_back(p.fen);
    // A warm-up is taken in stream order; of the four, two quiet ones (f, g)
    // come first and the rest in stream order (c, d).
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "c", "d", "f", "g"}));
}

TEST(Generation, SelectionKeepsTheKeyMoveRules) {
    GenerationPlan plan;
    plan.quota[5] = 5;
    plan.twoKeyPercent = 20;
    plan.stalemateOnlyPerLength = 1;
    Puzzle unsettled = shaped("j", 5);
    unsettled.shape.firstMoves.settled = Proof::Unknown;
    Puzzle everyMove = shaped("k", 5, 2);
    everyMove.shape.firstMoves.legal = 2;
    const std::vector<Puzzle> collected = {
        shaped("a", 5, 3),
        shaped("b", 5, 2),
        shaped("c", 5, 2),
        shaped("d", 5, 1, true, true),
        shaped("e", 5, 1, true, true),
        unsettled,
        everyMove,
        shaped("f", 5),
        shaped("g", 5),
    };
    std::vector<std::string> chosen;
    for (const Puzzle& p : selectPuzzles(collected, plan, 5)) chosen.push_back(p.fen);
    // One key move first, one stalemate trick at most (d), then one two-key
    // puzzle (b) of the five places, even where that leaves one empty; never
    // three keys (a), an unsettled count (j) or a position where every move
    // wins (k).
    EXPECT_EQ(chosen, (std::vector<std::string>{"b", "d", "f", "g"}));
}

TEST(Generation, TheLadderTakesTurnsWithRedsAttackers) {
    std::vector<Puzzle> collected;
    for (const char* fen : {"4k4/9/9/9/9/9/9/9/9/R3K4 w", "4k4/9/9/9/9/9/9/9/9/1R2K4 w",
                            "4k4/9/9/9/9/9/9/9/9/2R1K4 w", "4k4/9/9/9/9/9/9/9/9/3RK4 w",
                            "4k4/9/9/9/9/9/9/9/9/1N2K4 w", "4k4/9/9/9/9/9/9/9/9/C3K4 w"}) {
        collected.push_back(shaped(fen, 6));
    }
    const std::vector<Puzzle> ladder = arrangeLadder(collected);
    EXPECT_EQ(ladder[0].fen, fixedEntries()[0].fen);
    std::vector<std::string> sets;
    for (int i = 5; i < 11; ++i) sets.push_back(redAttackers(ladder[i].fen));
    // The largest set leads, never twice in a row while another is left.
    EXPECT_EQ(sets, (std::vector<std::string>{"R", "C", "R", "N", "R", "R"}));
    EXPECT_EQ(ladder[5].fen, "4k4/9/9/9/9/9/9/9/9/1R2K4 w");
}

}  // namespace
