#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

std::optional<CommandLine> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "xiangqi");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, HeadlessRunWithEveryOption) {
    std::string error;
    const auto line =
        parse({"--headless", "--profile", "p", "--script", "s.txt", "--shots", "out", "--frame",
               "1080x1920", "--lang", "en", "--server", "http://127.0.0.1:8765"},
              error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->profile, "p");
    EXPECT_EQ(line->script, "s.txt");
    EXPECT_EQ(line->shots, "out");
    EXPECT_EQ(line->frame.width, 1080);
    EXPECT_EQ(line->frame.height, 1920);
    EXPECT_EQ(line->language, "en");
    EXPECT_EQ(line->server, "http://127.0.0.1:8765/") << "request paths are appended to it";
}

TEST(CommandLine, DesktopByDefault) {
    std::string error;
    const auto line = parse({}, error);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    EXPECT_TRUE(line->profile.empty());
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
    const std::vector<std::vector<const char*>> cases = {
        {"--fullscreen"},
        {"--frame"},
        {"--frame", "big"},
        {"--frame", "10x10"},
        {"--frame", "720x1280x2"},
        {"--headless"},  // a headless run needs its own profile
        {"--server", "127.0.0.1:8765"},
        {"--server", "file:///etc/"},
        {"--server", "http://"},
        {"--server", "http://a b/"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
