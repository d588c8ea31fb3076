// A settings store that is truncated or garbage: the game starts on a fresh
// profile and keeps the old bytes beside it for whoever wants to look.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "DamagedCopies.h"
#include "GameProcess.h"
#include "ProfileDump.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A store the game itself wrote, holding values a fresh profile lacks.
std::string savedStore(const fs::path& folder) {
    const fs::path script = folder / "save.txt";
    std::ofstream(script) << "setting str_golds 4321\nsetting str_hint 77\ndump\n";
    const GameRun run = runGame({.profile = folder / "saved", .script = script});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return readBytes(folder / "saved" / "settings.sqlite");
}

ProfileValues freshProfile(const fs::path& folder) {
    const GameRun run =
        runGame({.profile = folder / "fresh", .script = faultScript("dump_only.txt")});
    EXPECT_EQ(run.dumps().size(), 1u) << run.errors;
    return run.dumps().empty() ? ProfileValues{} : profileOf(run.dumps().front());
}

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct Damage {
    const char* name;
    std::string (*apply)(const std::string& store);
};

const Damage kDamages[] = {
    {"TruncatedInTheHeader", [](const std::string& store) { return store.substr(0, 50); }},
    {"TruncatedToOnePage", [](const std::string& store) { return store.substr(0, 4096); }},
    {"TruncatedMidPage",
     [](const std::string& store) { return store.substr(0, store.size() / 2 + 100); }},
    {"RandomBytes", [](const std::string&) { return randomBytes(16384, 7); }},
    {"Text",
     [](const std::string&) {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "str_golds=999999\n";
         return text;
     }},
    {"HeaderThenGarbage",
     [](const std::string& store) { return store.substr(0, 100) + randomBytes(8092, 11); }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndTheGameStartsFresh) {
    const fs::path folder = scratchFolder(std::string("damaged-") + GetParam().name);
    const std::string damaged = GetParam().apply(savedStore(folder));
    const fs::path profile = folder / "profile";
    fs::create_directories(profile);
    writeBytes(profile / "settings.sqlite", damaged);

    const GameRun run = runGame({.profile = profile, .script = faultScript("dump_only.txt")});

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<fs::path> copies = rt::testing::damagedCopiesOf(profile / "settings.sqlite");
    ASSERT_EQ(copies.size(), 1u) << run.errors;
    EXPECT_EQ(readBytes(copies.front()), damaged);
    ASSERT_EQ(run.dumps().size(), 1u);
    EXPECT_EQ(profileOf(run.dumps().front()), freshProfile(folder));
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedStore, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

// Rows a hand-edited store can hold under the game's own marks: the rest of
// the profile still loads, and nothing is moved aside for them.
TEST(DamagedStoreRows, WithoutAKeyOrATypeAreSkippedAndTheGameStarts) {
    const fs::path profile = scratchFolder("damaged-rows") / "profile";
    fs::create_directories(profile);
    const fs::path store = profile / "settings.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                           "PRAGMA application_id=1481724756;"
                           "PRAGMA user_version=1;"
                           "INSERT INTO settings VALUES(NULL, 'int', 5);"
                           "INSERT INTO settings VALUES('str_hint', NULL, 5);"
                           "INSERT INTO settings VALUES('str_golds', 'int', 4321);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const GameRun run = runGame({.profile = profile, .script = faultScript("dump_only.txt")});

    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps().size(), 1u);
    EXPECT_EQ(profileOf(run.dumps().front())["gold"], "4321");
    EXPECT_TRUE(rt::testing::damagedCopiesOf(store).empty());
}

}  // namespace
