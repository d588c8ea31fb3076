#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Generation.h"
#include "LadderTable.h"
#include "PositionRules.h"
#include "Verifier.h"
#include "engine/GameData.h"
#include "game/StartingPositions.h"

using namespace endgames;

namespace {

// The length the climb reaches just before the fixed hard end.
constexpr int kHardEndFrom = 10;

TEST(LadderTable, KeepsTheFixedEntriesAtTheirIndices) {
    for (const FixedEntry& fixed : fixedEntries()) {
        EXPECT_STREQ(kendfens_seniors[fixed.index], fixed.fen) << fixed.index;
    }
    const int lengths[][2] = {{0, 2}, {1, 1},     {2, 2},     {3, 1},
                              {4, 2}, {3596, 18}, {3597, 13}, {3598, 14}};
    for (const auto& [index, redMoves] : lengths) {
        EXPECT_EQ(kSeniorMates[index].redMoves, redMoves) << index;
    }
    EXPECT_STREQ(kendfens_seniors[kInitEndgameSenior - 1], "");
    EXPECT_EQ(kSeniorMates[kInitEndgameSenior - 1].redMoves, 0);
}

TEST(LadderTable, EveryEntryIsALegalTablePositionSeenOnce) {
    std::set<std::string> seen;
    CCGameData pos;
    for (const LadderEntry& entry : seniorLadder()) {
        EXPECT_FALSE(placementOf(entry.fen).empty()) << entry.fen;
        ASSERT_TRUE(pos.fromFen(entry.fen.c_str())) << entry.fen;
        EXPECT_EQ(positionFault(pos), "") << entry.fen;
        EXPECT_TRUE(seen.insert(distinctnessKey(entry.fen)).second) << entry.fen;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kLadderSize));
}

TEST(LadderTable, ClimbsEvenlyFromItsEasyEndToItsHardEnd) {
    const std::vector<LadderEntry> ladder = seniorLadder();
    for (int i = 6; i < 3596; ++i) {
        EXPECT_LE(ladder[i - 1].redMoves, ladder[i].redMoves) << "entry " << i;
    }
    int shortMates[4] = {};
    for (const LadderEntry& entry : ladder) {
        if (entry.redMoves < 4) ++shortMates[entry.redMoves];
    }
    for (int length = 1; length < 4; ++length) {
        EXPECT_LE(shortMates[length], 60) << "mates in " << length;
    }
    EXPECT_GE(ladder[3595].redMoves, kHardEndFrom);
}

// A fixed sample across the whole ladder, with the indices where the earlier
// table went wrong; `endgames verify` checks them all. One test an entry, so
// the slow proofs run side by side.
std::vector<int> provenSample() {
    std::vector<int> sample = {0,   1,   2,    3,    4,    3596, 3597, 3598,
                               184, 464, 3269, 3431, 3524, 3529, 3538, 3561};
    for (int i = 5; i < 3300; i += 241) sample.push_back(i);
    return sample;
}

class LadderSample : public testing::TestWithParam<int> {};

TEST_P(LadderSample, EntryIsProven) {
    const int i = GetParam();
    const std::vector<LadderEntry> ladder = seniorLadder();
    for (const std::string& fault : entryFaults(ladder[i])) {
        ADD_FAILURE() << i << " " << ladder[i].fen << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, LadderSample, testing::ValuesIn(provenSample()),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

TEST(Verifier, ReportsWrongLengthsRepeatsAndIllegalEntries) {
    const std::vector<LadderEntry> ladder = {
        // Entry 1 of the ladder mates in one, not two.
        {"3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w", 2, false},
        // Entry 0 needs two moves.
        {"2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w", 1, false},
        // The mirror image of the entry above.
        {"5ar2/1Rck5/2Na5/2n6/9/9/9/9/1r1p1p3/4K4 w", 2, false},
        {"3k5/9/9/9/9/9/9/9/9/3K5 w", 1, false},
        {"3k5/9/9/9/9/9/9/9/9/5K3 w - - 0 1", 1, false},
        // Entry 1 with a pawn that takes no part.
        {"3kN1b1C/8r/9/P2Cr4/9/9/9/9/4p4/5K3 w", 1, false},
        // A composed entry is proven over all moves.
        {"3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/4K4 w", 1, true},
    };
    const VerificationReport report = verifyLadder(ladder, 0, 6, 2);
    EXPECT_EQ(report.checked, 7);
    EXPECT_EQ(
        report.failures,
        (std::vector<std::string>{
            "0 3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w: a mate within 1 red move exists",
            "1 2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w: no forced mate within 1 red move",
            "2 5ar2/1Rck5/2Na5/2n6/9/9/9/9/1r1p1p3/4K4 w: black's a on f9 plays no part",
            "2 5ar2/1Rck5/2Na5/2n6/9/9/9/9/1r1p1p3/4K4 w: repeats entry 1",
            "3 3k5/9/9/9/9/9/9/9/9/3K5 w: the kings face each other with nothing between them",
            "4 3k5/9/9/9/9/9/9/9/9/5K3 w - - 0 1: not in the table's FEN form",
            "5 3kN1b1C/8r/9/P2Cr4/9/9/9/9/4p4/5K3 w: red mates within 1 red move without "
            "its P on a6",
            "5 3kN1b1C/8r/9/P2Cr4/9/9/9/9/4p4/5K3 w: black's r on i8 plays no part",
            "6 3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/4K4 w: a composed entry must be proven over "
            "all moves",
        }));
}

}  // namespace
