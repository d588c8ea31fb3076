// Scripts that ask the driver for what it cannot sensibly do: each stops
// the run with a clear line, never hangs, writes outside --shots or stores
// a number as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuiltResources.h"
#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct BadLine {
    const char* name;
    const char* line;
    const char* error;
};

class ScriptLimits : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptLimits, StopTheRunWithAClearLine) {
    const fs::path folder = scratchFolder(std::string("script-limits-") + GetParam().name);
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << GetParam().line << "\ndump\n";
    const GameRun run = runGame({.profile = folder / "profile", .script = script});
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_TRUE(run.dumps().empty());
    EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder / "x.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptLimits,
    testing::Values(BadLine{"wait_nan", "wait nan", "not a number of seconds"},
                    BadLine{"wait_inf", "wait inf", "not a number of seconds"},
                    BadLine{"wait_huge", "wait 1e18", "not a number of seconds"},
                    BadLine{"wait_a_billion", "wait 1e9", "not a number of seconds"},
                    BadLine{"wait_negative", "wait -1", "not a number of seconds"},
                    BadLine{"cell_beyond_int", "cell 4294967296 0", "no such cell"},
                    BadLine{"shot_outside", "shot ../x", "a file name in --shots"},
                    BadLine{"setting_beyond_int", "setting str_golds 99999999999", "not stored"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(ScriptLimits, AFolderAsScriptIsRefused) {
    const fs::path folder = scratchFolder("script-limits-folder");
    fs::create_directories(folder / "script");
    const GameRun run = runGame({.profile = folder / "profile", .script = folder / "script"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot read the script"), std::string::npos) << run.errors;
}

}  // namespace

namespace {

// A resource folder named relative to where the game starts still finds
// the piece sheet.
TEST(ResourceFolder, ARelativeOneKeepsTheSpriteSheet) {
    const fs::path folder = scratchFolder("relative-resources");
    const fs::path relative =
        fs::relative(fs::absolute(rt::testing::builtResources()), fs::current_path());
    ASSERT_TRUE(relative.is_relative());
    const GameRun run = runGame({.profile = folder / "profile",
                                 .script = faultScript("win_endgame.txt"),
                                 .resources = relative});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("no sprite frame"), std::string::npos) << run.errors;
}

}  // namespace
