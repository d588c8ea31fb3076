#include "engine/Notation.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

using namespace engine_test;

namespace {

struct IccsCase {
    const char* text;
    uint16_t move;  // 0: unreadable
};

class Iccs : public ::testing::TestWithParam<IccsCase> {};

TEST_P(Iccs, ReadsSquaresFromRedsSide) {
    const IccsCase& c = GetParam();
    EXPECT_EQ(iccsToMove(c.text), c.move) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Iccs,
    ::testing::Values(
        // Red's left knight forward: (12, 4) to (10, 5).
        IccsCase{"b0c2", 0xA5C4}, IccsCase{"B0C2", 0xA5C4},
        // The corners: a0 is (12, 3), i9 is (3, 11).
        IccsCase{"a0i9", static_cast<uint16_t>(square(3, 11) << 8 | square(12, 3))},
        IccsCase{"h2e2", static_cast<uint16_t>(square(10, 7) << 8 | square(10, 10))},
        IccsCase{"j0a1", 0}, IccsCase{"a0a", 0}, IccsCase{"a0a10", 0}, IccsCase{"", 0},
        IccsCase{"a-a1", 0}));

TEST(Iccs, WritesWhatItReads) {
    for (const char* text : {"b0c2", "a0i9", "h2e2", "e9e8", "i0a9"}) {
        EXPECT_EQ(moveToIccs(iccsToMove(text)), text);
    }
}

}  // namespace
