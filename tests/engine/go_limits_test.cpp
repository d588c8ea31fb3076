// How a go command becomes search limits, absurd clocks included: every
// figure saturates instead of overflowing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/tool/GoLimits.h"
#include "engine/tool/ProtocolText.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) out.push_back(word);
    return out;
}

constexpr long kNone = SearchLimits::kNone;

struct GoCase {
    const char* line;
    int64_t unitMs;
    bool redToMove;
    long budgetMs;
    long hardLimitMs;
    int maxDepth;
    uint64_t maxNodes;
};

class ReadGo : public ::testing::TestWithParam<GoCase> {};

TEST_P(ReadGo, GivesTheseLimits) {
    const GoCase& c = GetParam();
    const GoRequest go = readGo(words(c.line), c.unitMs, c.redToMove);
    ASSERT_EQ(go.problem, "") << c.line;
    EXPECT_EQ(go.limits.budgetMs, c.budgetMs) << c.line;
    EXPECT_EQ(go.limits.hardLimitMs, c.hardLimitMs) << c.line;
    EXPECT_EQ(go.limits.maxDepth, c.maxDepth) << c.line;
    EXPECT_EQ(go.limits.maxNodes, c.maxNodes) << c.line;
}

constexpr long kLongest = static_cast<long>(kLongestMs);

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadGo,
    ::testing::Values(
        // Nothing given: the casual budget.
        GoCase{"go", 1000, true, 2000, 1000, 32, 0},
        GoCase{"go depth 5", 1000, true, kNone, kNone, 5, 0},
        GoCase{"go depth 99", 1000, true, kNone, kNone, 32, 0},
        GoCase{"go depth 0", 1000, true, kNone, kNone, 1, 0},
        GoCase{"go nodes 5000", 1000, true, kNone, kNone, 32, 5000},
        GoCase{"go movetime 300", 1000, true, kNone, 300, 32, 0},
        // 300 s left: a twentieth of it, up to three times that inside the tree.
        GoCase{"go time 300", 1000, true, 30000, 45000, 32, 0},
        // The same figure after usemillisec: 300 ms, 100 ms kept back.
        GoCase{"go time 300", 1, true, 30, 45, 32, 0},
        GoCase{"go time 150 increment 100", 1, true, 100, 50, 32, 0},
        GoCase{"go time 60 increment 2 opptime 60 oppincrement 2", 1000, true, 10000, 15000, 32, 0},
        // The last move before the control: all but the reserve.
        GoCase{"go time 10 movestogo 1", 1000, true, 18000, 9000, 32, 0},
        // UCI clocks are milliseconds and belong to the side to move.
        GoCase{"go wtime 60000 btime 2000 winc 0 binc 0", 1000, false, 200, 300, 32, 0},
        GoCase{"go wtime 60000 btime 2000 movestogo 10", 1000, true, 12000, 18000, 32, 0},
        // A flag already fallen: the least the engine can be given.
        GoCase{"go wtime -500 btime 1000", 1, true, 2, 1, 32, 0},
        // Absurd clocks saturate at the longest time instead of overflowing.
        GoCase{"go movetime 5000000000000000000", 1000, true, kNone, kLongest, 32, 0},
        GoCase{"go movetime 99999999999999999999999", 1000, true, kNone, kLongest, 32, 0},
        GoCase{"go time 5000000000000000000 increment 5000000000000000000", 1000, true,
               2 * (kLongest - 1000), kLongest - 1000, 32, 0},
        GoCase{"go time 9223372036854775807 movestogo 9223372036854775807", 1, true,
               2 * (kLongest / 1000), 3 * (kLongest / 1000), 32, 0},
        GoCase{"go depth 9223372036854775807 nodes 99999999999999999999", 1000, true, kNone, kNone,
               32, kMostNodes},
        // A mate in three lies five plies deep.
        GoCase{"go mate 3", 1000, true, kNone, kNone, 5, 0}));

TEST(ReadGo, FlagsForTheAnswer) {
    const GoRequest infinite = readGo(words("go infinite"), 1000, true);
    EXPECT_TRUE(infinite.infinite);
    EXPECT_EQ(infinite.limits.budgetMs, kNone);
    EXPECT_EQ(infinite.limits.hardLimitMs, kNone);
    EXPECT_TRUE(readGo(words("go depth infinite"), 1000, true).infinite);
    const GoRequest ponder = readGo(words("go ponder draw time 60"), 1000, true);
    EXPECT_TRUE(ponder.ponder);
    EXPECT_TRUE(ponder.drawOffered);
    EXPECT_FALSE(ponder.infinite);
    EXPECT_EQ(ponder.limits.budgetMs, 6000);
}

TEST(ReadGo, SearchmovesEndAtTheNextWord) {
    const GoRequest go = readGo(words("go searchmoves h2e2 b0c2 nodes 100"), 1000, true);
    ASSERT_EQ(go.problem, "");
    EXPECT_EQ(go.searchMoves.size(), 2u);
    EXPECT_EQ(go.limits.maxNodes, 100u);
    EXPECT_EQ(readGo(words("go depth 3 searchmoves"), 1000, true).searchMoves.size(), 0u);
}

TEST(ReadGo, UnreadableLinesSayWhy) {
    EXPECT_EQ(readGo(words("go depth"), 1000, true).problem, "go depth needs a value");
    EXPECT_EQ(readGo(words("go nodes many"), 1000, true).problem,
              "go nodes needs a number, not \"many\"");
    EXPECT_EQ(readGo(words("go sideways 3"), 1000, true).problem, "go: unknown limit \"sideways\"");
    const std::string longWord(500, 'z');
    EXPECT_EQ(readGo(words("go " + longWord), 1000, true).problem,
              "go: unknown limit \"" + longWord.substr(0, kLongestEcho) + "... (500 characters)\"");
    EXPECT_EQ(readGo(words("go time 1.5"), 1000, true).problem,
              "go time needs a number, not \"1.5\"");
}

TEST(AllotClock, NeverPastWhatIsLeft) {
    for (const int64_t time : {0, 1, 9, 100, 1000, 60000, 3600000}) {
        for (const int64_t increment : {0, 100, 10000}) {
            for (const int64_t movesToGo : {0, 1, 2, 40}) {
                SearchLimits limits;
                allotClock(limits, time, increment, movesToGo);
                EXPECT_GE(limits.hardLimitMs, 1);
                const int64_t reserve = std::clamp<int64_t>(time / 10, 100, 1000);
                EXPECT_LE(limits.hardLimitMs, std::max<int64_t>(time - reserve, 1))
                    << time << " " << increment << " " << movesToGo;
                EXPECT_LE(limits.budgetMs / 2, limits.hardLimitMs);
            }
        }
    }
}

}  // namespace
