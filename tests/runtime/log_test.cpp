#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ScratchFolder.h"

namespace rt {
namespace {

using testing::ScratchFolder;

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, StartsEmptyAndKeepsEveryLineAsWritten) {
    ScratchFolder scratch;
    const auto file = scratch.write("game.log", "a line of the previous run\n");
    ASSERT_TRUE(logToFile(file));
    log("OK");
    log("score %d", 950);
    EXPECT_EQ(contentOf(file), "OK\nscore 950\n") << "flushed at once, without the old run";
    setLogSink({});
}

TEST(LogFile, UnwritableFileLeavesTheLogAsItWas) {
    ScratchFolder scratch;
    std::string seen;
    setLogSink([&seen](std::string_view line) { seen = line; });
    EXPECT_FALSE(logToFile(scratch / "no-such-folder" / "game.log"));
    log("still heard");
    EXPECT_EQ(seen, "still heard");
    setLogSink({});
}

}  // namespace
}  // namespace rt
