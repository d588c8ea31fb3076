// The bench node count is a signature of the search tree: a change of what
// the search does changes it, a change of how fast it does it must not. When
// a change of the tree is intended, the new figures go here with it.
#include "engine/Bench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Notation.h"

namespace {

struct Expected {
    uint64_t nodes;
    const char* move;
};

TEST(Bench, NodeCountsAndMovesAreTheSignatureOfTheTree) {
    const std::vector<Expected> expected = {
        {343553, "b0c2"}, {389401, "h0i2"}, {193357, "a9a8"},
        {729502, "c4h4"}, {45892, "g9f9"},  {31408, "g0g7"},
    };
    const BenchResult result = runBench();
    ASSERT_EQ(result.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.lines[i].depth, 8);
        EXPECT_EQ(result.lines[i].nodes, expected[i].nodes) << result.lines[i].fen;
        EXPECT_EQ(moveToIccs(result.lines[i].move), expected[i].move) << result.lines[i].fen;
    }
    EXPECT_EQ(result.nodes, 1733113u);
}

}  // namespace
