// Replays the inputs kept for each fuzz target through its entry function:
// the cases that once crashed a reader (cases/<target>/) and the seed corpus
// (corpus/<target>/). Under the sanitizer build a fault in any of them
// fails here; in every build a crash or hang does. Inputs that still fault
// wait in open/<target>/ for their fix, replayed only on request
// (--gtest_also_run_disabled_tests); a fix moves them to cases/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of `folder`, in name order so that a failure repeats; none when
// the folder does not exist (a target without recorded crashes).
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.is_regular_file()) files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

size_t replay(const fuzz::NamedEntry& entry, const fs::path& folder) {
    const std::vector<fs::path> files = filesIn(folder);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<uint8_t> bytes = bytesOf(file);
        entry.run(bytes.data(), bytes.size());
    }
    return files.size();
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::NamedEntry> {};

TEST_P(FuzzReplay, RecordedCrashCasesRunCleanly) {
    replay(GetParam(), fs::path(XQ_FUZZ_CASES) / std::string(GetParam().name));
}

TEST_P(FuzzReplay, DISABLED_OpenCasesRunCleanly) {
    replay(GetParam(), fs::path(XQ_FUZZ_OPEN_CASES) / std::string(GetParam().name));
}

TEST_P(FuzzReplay, SeedCorpusRunsCleanly) {
    EXPECT_GT(replay(GetParam(), fs::path(XQ_FUZZ_CORPUS) / std::string(GetParam().name)), 0u)
        << "every target starts from a committed seed corpus";
}

TEST(FuzzEntries, EveryEntryIsFoundByItsName) {
    for (const fuzz::NamedEntry& entry : fuzz::entries())
        EXPECT_EQ(fuzz::entryNamed(entry.name), entry.run) << entry.name;
    EXPECT_EQ(fuzz::entryNamed("no such reader"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::ValuesIn(fuzz::entries().begin(), fuzz::entries().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
