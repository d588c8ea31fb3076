#include "Verifier.h"

#include <map>
#include <memory>
#include <optional>

#include "Economy.h"
#include "Generation.h"
#include "KeyMoves.h"
#include "Parallel.h"
#include "PositionRules.h"
#include "Puzzle.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

namespace endgames {

namespace {

std::string redMovesText(int count) {
    return std::to_string(count) + (count == 1 ? " red move" : " red moves");
}

struct Checker {
    CCGameData pos;
    MateProver prover{kProofHashBits};
};

bool isFixedEntry(const LadderEntry& entry) {
    for (const FixedEntry& fixed : fixedEntries()) {
        if (entry.fen == fixed.fen) return true;
    }
    return false;
}

// A given entry is judged by its length alone, in the scope its record names.
// Shorter lengths first: the stored results of each length make the next one
// cheap.
std::string givenProofFault(Checker& checker, const LadderEntry& entry) {
    const MateScope scope = entry.checksOnly ? MateScope::ChecksOnly : MateScope::AllMoves;
    const char* over = entry.checksOnly ? " over checking moves" : "";
    checker.prover.forget();
    const MateResult sooner =
        checker.prover.shortestMate(checker.pos, 1, entry.redMoves - 1, scope, kVerificationNodes);
    if (sooner.proof == Proof::Unknown) {
        return "the proof that no shorter mate exists ran out of nodes";
    }
    if (sooner.proof == Proof::Mate) {
        return "a mate within " + redMovesText(sooner.redMoves) + " exists" + over;
    }
    // A mate by checks alone is a mate: that proof is tried first, being the
    // narrower one, and the full-width one only when it fails.
    Proof within = checker.prover.prove(checker.pos, entry.redMoves, MateScope::ChecksOnly,
                                        kVerificationNodes);
    if (within != Proof::Mate && scope == MateScope::AllMoves) {
        within = checker.prover.prove(checker.pos, entry.redMoves, scope, kVerificationNodes);
    }
    if (within == Proof::Unknown) return "the proof of the mate ran out of nodes";
    if (within == Proof::NoMate) {
        return "no forced mate within " + redMovesText(entry.redMoves) + over;
    }
    return {};
}

// A composed entry is solved as the generator solves it, with its budgets,
// so that the solution (and its first move) is the generator's; then every
// piece is shown to play its part, each proof with a far larger budget.
std::vector<std::string> composedFaults(Checker& checker, const LadderEntry& entry) {
    if (entry.checksOnly) return {"a composed entry must be proven over all moves"};
    const std::optional<Solution> solution =
        solve(checker.pos, checker.prover, ladderPlan().budget, true);
    if (!solution)
        return {"the proof of its shortest mate does not finish in the generator's budget"};
    if (solution->redMoves < entry.redMoves) {
        return {"a mate within " + redMovesText(solution->redMoves) + " exists"};
    }
    if (solution->redMoves > entry.redMoves) {
        return {"no forced mate within " + redMovesText(entry.redMoves)};
    }
    std::vector<std::string> faults;
    const EconomyVerdict red =
        spareRedPiece(entry.fen, entry.redMoves, checker.pos, checker.prover, kVerificationNodes);
    if (red.excess == Proof::Mate) {
        faults.push_back("red mates within " + redMovesText(entry.redMoves) + " without its " +
                         red.why);
    } else if (red.excess == Proof::Unknown) {
        faults.push_back("the proof that red needs its " + red.why + " ran out of nodes");
    }
    const EconomyVerdict black = idleBlackPiece(entry.fen, entry.redMoves, solution->firstMove,
                                                checker.pos, checker.prover, kVerificationNodes);
    if (black.excess == Proof::Mate) {
        faults.push_back("black's " + black.why + " plays no part");
    } else if (black.excess == Proof::Unknown) {
        faults.push_back("the proof that black's " + black.why + " plays a part ran out of nodes");
    }
    checker.pos.fromFen(entry.fen.c_str());
    checker.pos.setIrrev();
    const FirstMoves firstMoves =
        winningFirstMoves(checker.pos, checker.prover, entry.redMoves, kMostKeyMoves + 1,
                          ladderPlan().shapeBudget.firstMoveNodes);
    if (std::string fault = keyMoveFault(firstMoves); !fault.empty()) faults.push_back(fault);
    return faults;
}

std::vector<std::string> faultsOf(Checker& checker, const LadderEntry& entry) {
    if (placementOf(entry.fen).empty()) return {"not in the table's FEN form"};
    if (!checker.pos.fromFen(entry.fen.c_str())) return {"the FEN does not read"};
    checker.pos.setIrrev();
    char written[128];
    checker.pos.toFen(written);
    if (entry.fen != written) return {"the FEN is not written as the engine writes it"};
    if (std::string fault = positionFault(checker.pos); !fault.empty()) return {fault};
    if (entry.redMoves < 1 || entry.redMoves > kLongestMate) {
        return {"the recorded mate length " + std::to_string(entry.redMoves) + " is out of range"};
    }
    if (isFixedEntry(entry)) {
        if (std::string fault = givenProofFault(checker, entry); !fault.empty()) return {fault};
        return {};
    }
    return composedFaults(checker, entry);
}

}  // namespace

std::vector<std::string> entryFaults(const LadderEntry& entry) {
    auto checker = std::make_unique<Checker>();
    return faultsOf(*checker, entry);
}

VerificationReport verifyLadder(const std::vector<LadderEntry>& ladder, int first, int last,
                                int threads) {
    VerificationReport report;
    std::map<std::string, int> firstWithKey;
    std::vector<std::string> repeats(ladder.size());
    for (size_t i = 0; i < ladder.size(); ++i) {
        auto [it, inserted] = firstWithKey.emplace(distinctnessKey(ladder[i].fen), i);
        if (!inserted) repeats[i] = "repeats entry " + std::to_string(it->second);
    }
    if (first > last) return report;
    std::vector<std::vector<std::string>> faults(last - first + 1);
    forEachIndex(
        first, last + 1, threads, [] { return std::make_unique<Checker>(); },
        [&](Checker& checker, uint64_t i) {
            faults[i - first] = faultsOf(checker, ladder[i]);
            if (!repeats[i].empty()) faults[i - first].push_back(repeats[i]);
        });
    for (int i = first; i <= last; ++i) {
        for (const std::string& fault : faults[i - first]) {
            report.failures.push_back(std::to_string(i) + " " + ladder[i].fen + ": " + fault);
        }
    }
    report.checked = last - first + 1;
    return report;
}

}  // namespace endgames
