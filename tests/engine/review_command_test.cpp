#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tool/ReviewCommand.h"

namespace {

struct Output {
    int status;
    std::string out;
    std::string err;
};

Output review(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = reviewCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReviewCommand, OneLinePerMove) {
    const Output o = review({"--ms", "20", "2bak4/4a4/2n6/9/9/9/9/9/4A4/R3K4 w", "a0a6 c7a6"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::regex line(
        "1 a0a6 blunder cp -?[0-9]+ [a-i][0-9][a-i][0-9]\n"
        "2 c7a6 (best|good|inaccuracy|mistake|blunder) cp -?[0-9]+ "
        "[a-i][0-9][a-i][0-9]\n");
    EXPECT_TRUE(std::regex_match(o.out, line)) << o.out;
}

TEST(ReviewCommand, MatesInTheWinnersMovesSignedForRed) {
    const Output o = review({"--ms", "20", "1r2k4/9/9/9/9/1R7/9/9/r8/3K5 w", "b4h4 b9b0"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "1 b4h4 blunder mate -1 b4b9\n2 b9b0 best mate -0 b9b0\n");
    EXPECT_EQ(review({"3k5/R8/9/9/9/9/9/9/9/1R3K3 w", "b0b9"}).out, "1 b0b9 best mate 0 b0b9\n");
}

TEST(ReviewCommand, UnreadableArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"startpos"},
        {"--ms", "startpos", ""},
        {"--ms", "0", "startpos", ""},
        {"--ms", "12x", "startpos", ""},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNX w", ""},
        {"startpos", "h2e3"},
        {"startpos", "h2e2 zz"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Output o = review(args);
        EXPECT_EQ(o.status, 2) << testing::PrintToString(args);
        EXPECT_TRUE(o.out.empty()) << o.out;
        EXPECT_NE(o.err.find('\n'), std::string::npos);
    }
}

}  // namespace
