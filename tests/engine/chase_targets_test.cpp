#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ChaseTargets.h"
#include "test_support.h"

using namespace engine_test;

namespace {

uint8_t squareNamed(const std::string& name) {
    return CCStatic::DST(iccsToMove((name == "a0" ? "b0" : "a0") + name));
}

std::vector<std::string> targetNames(const SquareSet& targets) {
    std::vector<std::string> names;
    for (int sq = 0; sq < 256; ++sq) {
        if (targets.test(sq)) names.push_back(moveToIccs(CCStatic::MOVE(sq, sq)).substr(0, 2));
    }
    return names;
}

struct ChaseCase {
    const char* what;
    const char* fen;  // the chasing side is to move
    std::vector<std::string> targets;
};

// Red to move chases; the kings stand where they take no part unless the
// case is about them.
const ChaseCase kCases[] = {
    {"a chariot attacks an unprotected cannon", "5k3/9/7c1/9/9/9/9/7R1/9/3K5 w", {"h7"}},
    {"the cannon is protected by a chariot", "5k3/9/r6c1/9/9/9/9/7R1/9/3K5 w", {}},
    {"a king never chases", "5k3/9/9/9/9/9/9/9/3n5/3K5 w", {}},
    {"a soldier never chases", "5k3/9/3n5/3P5/9/9/9/9/9/3K5 w", {}},
    {"a chariot in the soldier's place does", "5k3/9/3n5/3R5/9/9/9/9/9/3K5 w", {"d7"}},
    {"a horse the target can take back, unprotected", "5k3/9/3n5/9/2N6/9/9/9/9/3K5 w", {}},
    {"a soldier on its own side of the river is not chased", "5k3/9/9/4p4/9/9/9/4R4/9/3K5 w", {}},
    {"a soldier across the river is", "5k3/9/9/9/9/9/R3p4/9/9/3K5 w", {"e3"}},
    {"a pinned chariot chases nothing", "5k3/9/3r5/9/9/9/9/3R3n1/9/3K5 w", {}},
    {"the same chariot unpinned", "5k3/9/9/9/9/9/9/3R3n1/9/3K5 w", {"h2"}},
    {"a pinned protector protects nothing", "9/3kr3R/4c4/9/9/9/9/4R4/9/5K3 w", {"e7"}},
    {"the same protector unpinned", "9/3kr4/4c4/9/9/9/9/4R4/9/5K3 w", {}},
    {"a cannon's screen that the capture takes away", "5k1c1/7R1/6nc1/9/9/9/9/9/9/3K5 w", {"h7"}},
    {"a king that would face the other king protects nothing",
     "4k4/R3n4/9/9/9/9/9/9/9/4K4 w",
     {"e8"}},
    {"the same king off the other's file protects", "4k4/R3n4/9/9/9/9/9/9/9/3K5 w", {}},
    {"a horse chases a protected chariot", "5k3/5r3/9/6N2/9/9/9/9/9/3K5 w", {"f8"}},
    {"a chariot does not chase a protected chariot", "5k3/5r3/9/9/9/9/9/5R3/9/3K5 w", {}},
    {"an even exchange offered is no chase", "5k3/9/r8/9/9/9/9/R8/9/3K5 w", {}},
};

TEST(ChaseTargets, FollowTheAsianRulesNotionOfAnAttack) {
    for (const ChaseCase& c : kCases) {
        auto pos = positionFrom(c.fen);
        const std::string before = fenOf(*pos);
        EXPECT_EQ(targetNames(chaseTargets(*pos)), c.targets) << c.what;
        EXPECT_EQ(fenOf(*pos), before) << c.what << ": the position is restored";
    }
}

TEST(ChaseTargets, OfTheMoverAndOfOnePiece) {
    // Black to move: red, which has just moved, chases the cannon with its
    // chariot and nothing with its king.
    auto pos = positionFrom("5k3/9/7c1/9/9/9/9/7R1/9/3K5 b");
    EXPECT_EQ(targetNames(chaseTargetsOfMover(*pos)), std::vector<std::string>{"h7"});
    EXPECT_TRUE(chaseTargetsOfMover(*pos, squareNamed("d0")).none());
    EXPECT_EQ(pos->side, CCStatic::SIDE_BLACK);
}

}  // namespace
