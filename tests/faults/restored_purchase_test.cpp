// A paid pack the store brings back as restored at a start: the state a kill
// leaves between the commit of a pack's credit and the store's consumption
// (credit recorded), or before the credit (none). Built by hand, so that the
// moment is hit every time without tracing the game's system calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ProfileDump.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kToken = "sb-00000000000000aa";

struct Restored {
    const char* name;
    bool creditRecorded;
    const char* gold;  // after the start that gets the pack back, and after every later one
};

void PrintTo(const Restored& restored, std::ostream* out) {
    *out << restored.name;
}

class RestoredPurchase : public testing::TestWithParam<Restored> {};

TEST_P(RestoredPurchase, IsCreditedOnceAndConsumed) {
    const fs::path folder = scratchFolder(std::string("restored-") + GetParam().name);
    const fs::path profile = folder / "profile";
    const fs::path setup = folder / "setup.txt";
    std::ofstream(setup) << "setting str_golds 600\n"
                         << (GetParam().creditRecorded
                                 ? std::string("setting str_credited_") + kToken + " true\n"
                                 : std::string())
                         << "dump\n";
    ASSERT_EQ(runGame({.profile = profile, .script = setup}).exitCode, 0);
    std::ofstream(profile / "sandbox_store.txt")
        << "sandbox-store 1\nunconsumed gold1 " << kToken << "\n";

    const fs::path later = folder / "later.txt";
    std::ofstream(later) << "wait 1\nsettle\nwait 1\ndump\n";
    for (int start = 0; start < 2; ++start) {
        const GameRun run = runGame({.profile = profile, .script = later});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps().size(), 1u);
        EXPECT_EQ(profileOf(run.dumps().front())["gold"], GetParam().gold) << "start " << start;
    }
    std::ifstream store(profile / "sandbox_store.txt");
    const std::string text{std::istreambuf_iterator<char>(store), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "sandbox-store 1\n") << "consumed";
}

INSTANTIATE_TEST_SUITE_P(Faults, RestoredPurchase,
                         testing::Values(Restored{"credit_recorded", true, "600"},
                                         Restored{"not_credited_yet", false, "1100"}),
                         [](const testing::TestParamInfo<Restored>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
