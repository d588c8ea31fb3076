#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "runtime/FileDrop.h"

namespace rt {
namespace {

// A dropped file reaches the screen that takes files, and only while it
// does; a handler that replaces itself while handling keeps working.
TEST(FileDropTest, ReachesTheInstalledHandlerOnly) {
    std::vector<std::string> dropped;
    setFileDropHandler([&dropped](const std::string& path) {
        dropped.push_back(path);
        setFileDropHandler([&dropped](const std::string& next) { dropped.push_back("2:" + next); });
    });
    dropFile("/tmp/game one.pgn");
    dropFile("/tmp/b.pgn");
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/game one.pgn", "2:/tmp/b.pgn"}));

    setFileDropHandler({});
    testing::LogCapture log;
    dropFile("/tmp/c.pgn");
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_EQ(log.countContaining("no screen takes one: /tmp/c.pgn"), 1u);
}

}  // namespace
}  // namespace rt
