#include "runtime/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "DamagedCopies.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::ScratchFolder;

void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

class SettingsTest : public ::testing::Test {
protected:
    fs::path storeFile() const { return settingsFileIn(folder_.path()); }

    ScratchFolder folder_;
};

TEST_F(SettingsTest, KeysNeverWrittenReadTheirDefaults) {
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_TRUE(settings.isOpen());
    EXPECT_TRUE(fs::exists(storeFile()));
    EXPECT_EQ(settings.getInt("str_scores", 1000), 1000);
    EXPECT_EQ(settings.getInt("str_scores", -7), -7);
    EXPECT_TRUE(settings.getBool("music_enabled", true));
    EXPECT_FALSE(settings.getBool("music_enabled", false));
    EXPECT_EQ(settings.getString("name", "fallback"), "fallback");
}

TEST_F(SettingsTest, OpenCreatesMissingFolders) {
    const fs::path nested = folder_ / "a" / "b" / "settings.sqlite";
    Settings settings;
    ASSERT_TRUE(settings.open(nested));
    EXPECT_TRUE(settings.setInt("k", 1));
    EXPECT_TRUE(fs::exists(nested));
}

struct Written {
    const char* key;
    std::variant<bool, int32_t, std::string> value;
};

// Values at the edges of each type, and texts that would break a store that
// pasted them into its SQL.
const std::vector<Written> kEdgeValues = {
    {"flag_on", true},
    {"flag_off", false},
    {"zero", int32_t{0}},
    {"lowest", int32_t{INT32_MIN}},
    {"highest", int32_t{INT32_MAX}},
    {"negative", int32_t{-1}},
    {"empty", std::string()},
    {"cjk", std::string("当前选择的语言为: 中文")},
    {"quotes", std::string("it's \"quoted\"; DROP TABLE settings; --")},
    {"with nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'x')},
    {"", std::string("empty key")},
};

void writeAll(Settings& settings) {
    for (const Written& w : kEdgeValues) {
        if (const auto* b = std::get_if<bool>(&w.value)) {
            EXPECT_TRUE(settings.setBool(w.key, *b)) << w.key;
        } else if (const auto* i = std::get_if<int32_t>(&w.value)) {
            EXPECT_TRUE(settings.setInt(w.key, *i)) << w.key;
        } else {
            EXPECT_TRUE(settings.setString(w.key, std::get<std::string>(w.value))) << w.key;
        }
    }
}

void expectAll(const Settings& settings) {
    for (const Written& w : kEdgeValues) {
        if (const auto* b = std::get_if<bool>(&w.value)) {
            EXPECT_EQ(settings.getBool(w.key, !*b), *b) << w.key;
        } else if (const auto* i = std::get_if<int32_t>(&w.value)) {
            EXPECT_EQ(settings.getInt(w.key, 12345), *i) << w.key;
        } else {
            EXPECT_EQ(settings.getString(w.key, "absent"), std::get<std::string>(w.value)) << w.key;
        }
    }
}

TEST_F(SettingsTest, ValuesReadBackInTheSameRunAndAfterReopening) {
    {
        Settings writer;
        ASSERT_TRUE(writer.open(storeFile()));
        writeAll(writer);
        expectAll(writer);
    }
    Settings reader;
    ASSERT_TRUE(reader.open(storeFile()));
    expectAll(reader);
}

TEST_F(SettingsTest, ValuesWrittenTogetherAreAllOrNothingInTheFile) {
    {
        Settings writer;
        ASSERT_TRUE(writer.open(storeFile()));
        EXPECT_TRUE(writer.change([&] {
            writer.setInt("str_golds", 1500);
            writer.setBool("str_credited_gold1", true);
        }));
    }
    // A store that refuses one of two values keeps neither in the file.
    execSql(storeFile(),
            "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        Settings writer;
        ASSERT_TRUE(writer.open(storeFile()));
        EXPECT_FALSE(writer.change([&] {
            writer.setInt("str_golds", 2000);
            writer.setBool("refused", true);
        }));
        EXPECT_EQ(writer.getInt("str_golds", 0), 2000);  // still kept, unsaved
        EXPECT_FALSE(writer.allSaved());
    }
    Settings reader;
    ASSERT_TRUE(reader.open(storeFile()));
    EXPECT_EQ(reader.getInt("str_golds", 0), 1500);
    EXPECT_TRUE(reader.getBool("str_credited_gold1", false));
    EXPECT_FALSE(reader.getBool("refused", false));
}

TEST_F(SettingsTest, LaterWriteReplacesEarlierOne) {
    {
        Settings settings;
        ASSERT_TRUE(settings.open(storeFile()));
        EXPECT_TRUE(settings.setInt("str_golds", 1000));
        EXPECT_TRUE(settings.setInt("str_golds", 700));
        EXPECT_TRUE(settings.setInt("str_golds", 700));
        EXPECT_EQ(settings.getInt("str_golds", 0), 700);
    }
    Settings reopened;
    ASSERT_TRUE(reopened.open(storeFile()));
    EXPECT_EQ(reopened.getInt("str_golds", 0), 700);
}

// The child keeps its store open and writes while the parent waits; what
// the parent reads afterwards is only what reached the file.
pid_t writeInChild(const fs::path& file, int count, int readyPipe) {
    const pid_t child = fork();
    if (child != 0) return child;
    Settings settings;
    bool ok = settings.open(file);
    for (int i = 1; i <= count; ++i) ok = settings.setInt("counter", i) && ok;
    ok = settings.setString("last", "written") && ok;
    const char report = ok ? 'y' : 'n';
    if (write(readyPipe, &report, 1) != 1) _exit(2);
    // Wait to be killed; never close the store.
    for (;;) pause();
}

TEST_F(SettingsTest, WriteSurvivesTheWriterBeingKilledRightAfterItReturns) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = writeInChild(storeFile(), 25, fds[1]);
    ASSERT_GT(child, 0);
    char report = 0;
    ASSERT_EQ(read(fds[0], &report, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    close(fds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(report, 'y');

    Settings reader;
    ASSERT_TRUE(reader.open(storeFile()));
    EXPECT_EQ(reader.getInt("counter", 0), 25);
    EXPECT_EQ(reader.getString("last", ""), "written");
}

TEST_F(SettingsTest, TwoOpenStoresOnOneFileSeeEachOthersCommittedWrites) {
    Settings first;
    ASSERT_TRUE(first.open(storeFile()));
    EXPECT_TRUE(first.setInt("a", 1));
    Settings second;
    ASSERT_TRUE(second.open(storeFile()));
    EXPECT_EQ(second.getInt("a", 0), 1);
    // Both can write without waiting for the other to close.
    EXPECT_TRUE(second.setInt("b", 2));
    EXPECT_TRUE(first.setInt("c", 3));
}

TEST_F(SettingsTest, ReadingWithAnotherTypeGivesTheDefaultAndLogsOnce) {
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    ASSERT_TRUE(settings.setString("str_scores", "1500"));
    LogCapture log;
    EXPECT_EQ(settings.getInt("str_scores", 1000), 1000);
    EXPECT_EQ(settings.getInt("str_scores", 1000), 1000);
    EXPECT_FALSE(settings.getBool("str_scores", false));
    EXPECT_EQ(log.countContaining("str_scores"), 1u);
    EXPECT_EQ(settings.getString("str_scores", ""), "1500");

    // A write of the other type takes over the key, and a later mismatch is
    // news again.
    ASSERT_TRUE(settings.setInt("str_scores", 1500));
    EXPECT_EQ(settings.getInt("str_scores", 0), 1500);
    EXPECT_EQ(settings.getString("str_scores", "dflt"), "dflt");
    EXPECT_EQ(log.countContaining("str_scores"), 2u);
}

TEST_F(SettingsTest, TypeOfAKeySurvivesReopening) {
    {
        Settings settings;
        ASSERT_TRUE(settings.open(storeFile()));
        ASSERT_TRUE(settings.setBool("flag", true));
        ASSERT_TRUE(settings.setInt("one", 1));
    }
    Settings reopened;
    ASSERT_TRUE(reopened.open(storeFile()));
    EXPECT_EQ(reopened.getInt("flag", 9), 9);
    EXPECT_FALSE(reopened.getBool("one", false));
    EXPECT_TRUE(reopened.getBool("flag", false));
    EXPECT_EQ(reopened.getInt("one", 0), 1);
}

TEST_F(SettingsTest, StoredValueThatDoesNotFitItsTypeReadsTheDefault) {
    {
        Settings settings;
        ASSERT_TRUE(settings.open(storeFile()));
        ASSERT_TRUE(settings.setInt("good", 5));
    }
    execSql(storeFile(),
            "INSERT INTO settings VALUES('text_int', 'int', 'abc');"
            "INSERT INTO settings VALUES('big_int', 'int', 4294967296);"
            "INSERT INTO settings VALUES('odd_bool', 'bool', 7);"
            "INSERT INTO settings VALUES('num_text', 'text', 12);");
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_EQ(settings.getInt("text_int", -1), -1);
    EXPECT_EQ(settings.getInt("big_int", -1), -1);
    EXPECT_FALSE(settings.getBool("odd_bool", false));
    EXPECT_EQ(settings.getString("num_text", "d"), "d");
    EXPECT_EQ(settings.getInt("good", 0), 5);
    EXPECT_EQ(log.countContaining("does not fit"), 4u);
    // The odd rows are left for a later version to read, and can be rewritten.
    EXPECT_TRUE(settings.setInt("text_int", 3));
    EXPECT_EQ(settings.getInt("text_int", -1), 3);
}

TEST_F(SettingsTest, RowsWithoutAKeyOrATypeAreSkippedAndTheRestIsRead) {
    // Our marks and columns, but a key that may be NULL and no check on the
    // type: what a hand-edited or foreign-written store can hold.
    execSql(storeFile(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
            "PRAGMA application_id=1481724756;"
            "PRAGMA user_version=1;"
            "INSERT INTO settings VALUES(NULL, 'int', 5);"
            "INSERT INTO settings VALUES('str_golds', NULL, 5);"
            "INSERT INTO settings VALUES('str_hint', 'int', 7);");
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_EQ(settings.getInt("str_hint", 0), 7);
    EXPECT_EQ(settings.getInt("str_golds", 1000), 1000);
    EXPECT_EQ(log.countContaining("without a key or a type"), 2u);
    EXPECT_TRUE(testing::damagedCopiesOf(storeFile()).empty());
}

TEST_F(SettingsTest, AStoreWhoseFolderIsRemovedOrReplacedCannotSave) {
    struct Case {
        const char* name;
        void (*change)(const fs::path& folder);
    };
    const Case cases[] = {
        {"removed", [](const fs::path& folder) { fs::remove_all(folder); }},
        {"replaced",
         [](const fs::path& folder) {
             fs::rename(folder, folder.string() + "-old");
             fs::create_directories(folder);
             fs::copy_file(fs::path(folder.string() + "-old") / "settings.sqlite",
                           folder / "settings.sqlite");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = folder_ / c.name;
        Settings settings;
        ASSERT_TRUE(settings.open(settingsFileIn(folder)));
        ASSERT_TRUE(settings.setInt("str_golds", 5));
        EXPECT_TRUE(settings.canSave());
        LogCapture log;
        c.change(folder);
        EXPECT_FALSE(settings.canSave());
        EXPECT_FALSE(settings.canSave());
        EXPECT_EQ(log.countContaining("since it was opened"), 1u);
    }
}

struct DamagedCase {
    const char* name;
    std::string content;
};

class DamagedStoreTest : public SettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideKeptWholeAndReplacedByAFreshStore) {
    const std::string& content = GetParam().content;
    folder_.write(storeFile().filename().string(), content);

    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_EQ(settings.getInt("str_golds", 1000), 1000);
    EXPECT_TRUE(settings.setInt("str_golds", 10));

    const auto aside = testing::damagedCopiesOf(storeFile());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readWholeFile(aside[0]), content);
    EXPECT_EQ(log.countContaining("damaged"), 1u);
    EXPECT_EQ(log.countContaining(aside[0].string()), 1u);

    settings.close();
    Settings reopened;
    ASSERT_TRUE(reopened.open(storeFile()));
    EXPECT_EQ(reopened.getInt("str_golds", 1000), 10);
    EXPECT_EQ(testing::damagedCopiesOf(storeFile()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedStoreTest,
    ::testing::Values(DamagedCase{"text", "score=1000\ngold=1000\n"},
                      DamagedCase{"binary", std::string("\x00\x01\x02\xff\xfe", 5)},
                      DamagedCase{"truncated_header", "SQLite format 3"},
                      DamagedCase{"bad_header", std::string("SQLite format 3\0", 16) +
                                                    std::string(4080, '\x7f')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AnotherProgramsDatabaseIsMovedAsideNotAdopted) {
    execSql(storeFile(),
            "CREATE TABLE scores(player TEXT, points INTEGER);"
            "INSERT INTO scores VALUES('someone', 3);");
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_TRUE(settings.setInt("k", 1));
    const auto aside = testing::damagedCopiesOf(storeFile());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(log.countContaining("another schema"), 1u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(aside[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SettingsTest, CorruptPagesInAStoreAreFoundAndMovedAside) {
    {
        Settings settings;
        ASSERT_TRUE(settings.open(storeFile()));
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(settings.setString("key" + std::to_string(i), std::string(64, 'v')));
    }
    // Scribble over the pages after the first, where the table's rows are.
    {
        std::fstream file(storeFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096 * 2);
        const std::string junk(4096 * 3, '\x5a');
        file.write(junk.data(), junk.size());
    }
    LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    EXPECT_EQ(testing::damagedCopiesOf(storeFile()).size(), 1u);
    EXPECT_EQ(log.countContaining("damaged"), 1u);
    EXPECT_EQ(settings.getString("key1", "gone"), "gone");
    EXPECT_TRUE(settings.setInt("fresh", 1));
}

TEST_F(SettingsTest, StoreThatCannotBeOpenedIsLeftAloneAndValuesLastTheRun) {
    // A folder where the file should be: not damage, so nothing is moved.
    fs::create_directories(storeFile());
    LogCapture log;
    Settings settings;
    EXPECT_FALSE(settings.open(storeFile()));
    EXPECT_FALSE(settings.isOpen());
    EXPECT_TRUE(fs::is_directory(storeFile()));
    EXPECT_TRUE(testing::damagedCopiesOf(storeFile()).empty());
    EXPECT_EQ(log.countContaining("for this run only"), 1u);

    EXPECT_FALSE(settings.setInt("str_golds", 5));
    EXPECT_FALSE(settings.setInt("str_hint", 6));
    EXPECT_EQ(settings.getInt("str_golds", 1000), 5);
    EXPECT_EQ(settings.getInt("str_hint", 10), 6);
    EXPECT_FALSE(settings.canSave());
    // One line for the failed open and one for the first unsaved write.
    EXPECT_EQ(log.countContaining("for this run only"), 1u);
    EXPECT_EQ(log.countContaining("kept unsaved"), 1u);
}

TEST_F(SettingsTest, WritesBeforeAnyOpenAreKeptInMemory) {
    LogCapture log;
    Settings settings;
    EXPECT_FALSE(settings.setBool("music_enabled", false));
    EXPECT_FALSE(settings.getBool("music_enabled", true));
    EXPECT_EQ(log.countContaining("no store is open for writing"), 1u);
}

TEST_F(SettingsTest, ReopeningAnotherFileForgetsTheFirstOnesValues) {
    Settings settings;
    ASSERT_TRUE(settings.open(folder_ / "one.sqlite"));
    ASSERT_TRUE(settings.setInt("k", 1));
    ASSERT_TRUE(settings.open(folder_ / "two.sqlite"));
    EXPECT_EQ(settings.getInt("k", 0), 0);
    EXPECT_EQ(settings.path(), folder_ / "two.sqlite");
}

// Another program holds the write lock the way `sqlite3` does inside
// BEGIN EXCLUSIVE, until the holder goes.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldLock() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SettingsTest, LockedStoreKeepsChangesUnsavedUntilARetrySavesThemWhole) {
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    ASSERT_TRUE(settings.setInt("str_golds", 100));
    std::vector<bool> told;
    settings.setSaveListener([&](bool saving) { told.push_back(saving); });
    int savedCalls = 0;

    HeldLock lock(storeFile());
    EXPECT_FALSE(settings.change([&] {
        settings.setInt("str_golds", 600);
        settings.setBool("str_credited_t1", true);
    }));
    EXPECT_FALSE(settings.setInt("str_hint", 12));
    EXPECT_EQ(settings.getInt("str_golds", 0), 600);
    EXPECT_FALSE(settings.canSave());
    settings.whenSaved([&] { ++savedCalls; });
    EXPECT_FALSE(settings.retryUnsaved());
    EXPECT_EQ(savedCalls, 0);
    EXPECT_EQ(told, std::vector<bool>{false});

    lock.release();
    EXPECT_TRUE(settings.retryUnsaved());
    EXPECT_EQ(savedCalls, 1);
    EXPECT_TRUE(settings.canSave());
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    Settings reader;
    ASSERT_TRUE(reader.open(folder_ / "settings.sqlite"));
    EXPECT_EQ(reader.getInt("str_golds", 0), 600);
    EXPECT_TRUE(reader.getBool("str_credited_t1", false));
    EXPECT_EQ(reader.getInt("str_hint", 0), 12);
}

TEST_F(SettingsTest, ChangesInsideAChangeJoinIt) {
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    {
        HeldLock lock(storeFile());
        // Nothing is written before the outer change ends, so the lock held
        // meanwhile costs nothing.
        EXPECT_TRUE(settings.change([&] {
            settings.setInt("a", 1);
            EXPECT_TRUE(settings.change([&] { settings.setInt("b", 2); }));
            lock.release();
        }));
    }
    EXPECT_TRUE(settings.allSaved());
}

TEST_F(SettingsTest, WhenSavedRunsAtOnceWhenNothingIsUnsaved) {
    Settings settings;
    ASSERT_TRUE(settings.open(storeFile()));
    bool ran = false;
    settings.whenSaved([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace rt
