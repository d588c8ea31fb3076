#include "Lengthening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Generation.h"
#include "PositionRules.h"
#include "Random.h"
#include "Verifier.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

using namespace endgames;

namespace {

// The walk means something only while each change is small: a piece more,
// or one piece moved.
TEST(Lengthening, ANudgeChangesAtMostTwoPoints) {
    const std::string fen = "9/5N3/4k4/9/9/R8/8r/3p5/9/3K5 w";
    const std::vector<char> before = placementCells(placementOf(fen));
    Random rng(11);
    for (int draw = 0; draw < 300; ++draw) {
        const std::string after = nudged(fen, rng);
        ASSERT_FALSE(placementOf(after).empty()) << after;
        const std::vector<char> cells = placementCells(placementOf(after));
        int changed = 0;
        for (size_t i = 0; i < cells.size(); ++i) changed += cells[i] != before[i] ? 1 : 0;
        EXPECT_LE(changed, 2) << after;
    }
}

TEST(Lengthening, AWalkReachesALongerExactAndEconomicalMate) {
    Puzzle start{"9/5N3/4k4/9/9/R8/8r/3p5/9/3K5 w", 7};
    start.style = CandidateStyle::Pressing;
    CCGameData pos;
    MateProver prover(kProofHashBits);
    const std::optional<Puzzle> longer = lengthened(start, 2, 8, ladderPlan().budget, pos, prover);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->redMoves, 8);
    EXPECT_EQ(longer->style, CandidateStyle::Pressing);
    for (const std::string& fault : entryFaults({longer->fen, longer->redMoves, false})) {
        ADD_FAILURE() << longer->fen << ": " << fault;
    }
    // A walk that finds nothing longer gives nothing, not its start.
    EXPECT_FALSE(lengthened(start, 2, 1, ladderPlan().budget, pos, prover));
}

}  // namespace
