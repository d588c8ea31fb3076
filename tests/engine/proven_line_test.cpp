#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/ProvenLine.h"

namespace {

// Red mates in 3; after red's first proven move black has three replies, of
// which some allow a mate in 1 and the best holds out for 2.
constexpr const char* kMateInThree = "9/4k4/4N4/9/9/C8/9/9/9/4K4 w";
constexpr uint64_t kAmpleNodes = 5000000;

class ProvenLineTest : public ::testing::Test {
protected:
    void SetUp() override { pos_.setupNew(kMateInThree); }

    ProofReach reach(int redMoves, uint64_t nodes = kAmpleNodes) const {
        return {redMoves, MateScope::AllMoves, nodes, true};
    }

    // Red's shortest mate from the position, proven on a prover of its own.
    int shortestMate(int maxRedMoves) {
        MateProver own(16);
        const MateResult mate =
            own.shortestMate(pos_, 1, maxRedMoves, MateScope::AllMoves, kAmpleNodes);
        return mate.proof == Proof::Mate ? mate.redMoves : 0;
    }

    void playProvenRedMove() {
        const ProvenMove red = provenWinningMove(prover_, pos_, reach(3));
        ASSERT_NE(red.move, 0);
        ASSERT_TRUE(pos_.makeMove(red.move));
    }

    CCGameData pos_;
    MateProver prover_{16};
};

TEST_F(ProvenLineTest, RedsProvenMoveStartsTheShortestMate) {
    const ProvenMove red = provenWinningMove(prover_, pos_, reach(3));
    EXPECT_EQ(red.redMoves, 3);
    MateProver own(16);
    EXPECT_EQ(own.proveMove(pos_, red.move, 3, MateScope::AllMoves, kAmpleNodes), Proof::Mate);
    EXPECT_EQ(own.proveMove(pos_, red.move, 2, MateScope::AllMoves, kAmpleNodes), Proof::NoMate);
    // A shorter reach than the mate proves nothing.
    EXPECT_EQ(provenWinningMove(prover_, pos_, reach(2)).move, 0);
}

TEST_F(ProvenLineTest, BlackKeepsTheLongestMateTheFirstInGenerationOrder) {
    playProvenRedMove();
    std::vector<int> lengths;
    for (const uint16_t reply : legalMoves(pos_)) {
        pos_.makeMove(reply);
        lengths.push_back(shortestMate(2));
        pos_.undoMakeMove();
    }
    ASSERT_NE(std::count(lengths.begin(), lengths.end(), 1), 0) << "the replies must differ";
    const std::vector<uint16_t> replies = legalMoves(pos_);
    const auto longest = std::max_element(lengths.begin(), lengths.end());
    const uint16_t expected = replies[longest - lengths.begin()];

    const ProvenMove black = longestDefence(prover_, pos_, reach(2));
    EXPECT_EQ(black.move, expected);
    EXPECT_EQ(black.redMoves, *longest);
}

TEST_F(ProvenLineTest, TheEngineDecidesWhereNoProofReaches) {
    constexpr uint16_t kEnginesMove = 0x1234;
    int asked = 0;
    const auto engine = [&] {
        ++asked;
        return kEnginesMove;
    };
    struct Case {
        const char* what;
        int redMoves;
        uint64_t nodes;
    };
    const Case cases[] = {
        {"the budget runs out", 3, 20},
        {"no mate within the moves left", 2, kAmpleNodes},
        {"no proof asked for", 0, kAmpleNodes},
    };
    for (const Case& c : cases) {
        asked = 0;
        EXPECT_EQ(provenOrEngineMove(prover_, pos_, reach(c.redMoves, c.nodes), engine),
                  kEnginesMove)
            << c.what;
        EXPECT_EQ(asked, 1) << c.what;
        ProofReach provenOnly = reach(c.redMoves, c.nodes);
        provenOnly.engineBeyond = false;
        EXPECT_EQ(provenOrEngineMove(prover_, pos_, provenOnly, engine), 0) << c.what;
    }
    EXPECT_NE(provenOrEngineMove(prover_, pos_, reach(3), engine), kEnginesMove);
}

TEST_F(ProvenLineTest, ADefenceOffTheProvenPathIsTheEngines) {
    playProvenRedMove();
    // One red move left is too few for any reply: a reply escapes it.
    EXPECT_EQ(longestDefence(prover_, pos_, reach(1)).move, 0);
    EXPECT_EQ(longestDefence(prover_, pos_, reach(2, 3)).move, 0);
}

}  // namespace
