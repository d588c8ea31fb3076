#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GiftServerProcess.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CommandCase {
    std::vector<std::string> args;
    int status;
};

TEST(GiftServerCommandTest, RefusesMalformedCommandLines) {
    const GiftServerProcess server;
    const std::string db = (server.folder() / "gifts.sqlite").string();
    const CommandCase cases[] = {
        {{}, 2},
        {{"add", "CODE", "1", "1", "1"}, 2},
        {{"--db", db}, 2},
        {{"--db", db, "add", "CODE", "1", "1"}, 2},
        {{"--db", db, "add", "CODE", "1", "1", "1", "1"}, 2},
        {{"--db", db, "add", "CODE", "one", "1", "1"}, 2},
        {{"--db", db, "add", "CODE", "1", "1", "1.5"}, 2},
        {{"--db", db, "add", "CODE", "1", "1", "99999999999"}, 2},
        {{"--db", db, "add", "", "1", "1", "1"}, 2},
        {{"--db", db, "--port", "70000"}, 2},
        {{"--db", db, "--port", "-1"}, 2},
        {{"--db", db, "--port", "80", "add", "CODE", "1", "1", "1"}, 2},
        {{"--db", db, "add", "CODE", "1", "-1", "0"}, 0},
        {{"--db", db, "add", "CODE", "5", "5", "5"}, 1},  // added already
    };
    for (const CommandCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(runGiftServer(c.args), c.status);
    }
}

TEST(GiftServerCommandTest, LeavesAFileThatIsNoGiftStoreAlone) {
    const GiftServerProcess server;
    const std::filesystem::path notes = server.folder() / "notes.txt";
    std::ofstream(notes) << "not a database\n";
    EXPECT_EQ(runGiftServer({"--db", notes.string(), "add", "CODE", "1", "1", "1"}), 1);
    EXPECT_EQ(contentOf(notes), "not a database\n");

    // Another program's SQLite file is not taken for a store either.
    const std::filesystem::path other = server.folder() / "other.sqlite";
    ASSERT_EQ(runGiftServer(
                  {"--db", (server.folder() / "gifts.sqlite").string(), "add", "X", "1", "1", "1"}),
              0);
    std::filesystem::copy_file(server.folder() / "gifts.sqlite", other);
    std::fstream patch(other, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekp(68);  // the header's application id
    patch.write("\0\0\0\1", 4);
    patch.close();
    EXPECT_EQ(runGiftServer({"--db", other.string(), "add", "CODE", "1", "1", "1"}), 1);
}

// A store of before request ids is taken up: its redemptions stay, without
// an id, and new ones are booked with theirs.
TEST(GiftServerCommandTest, TakesUpAStoreOfBeforeRequestIds) {
    const GiftServerProcess server;
    const std::filesystem::path store = server.folder() / "old.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE codes(code TEXT PRIMARY KEY, hints INTEGER NOT NULL,"
                           " takebacks INTEGER NOT NULL, golds INTEGER NOT NULL);"
                           "CREATE TABLE users(id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " alias_user_id TEXT NOT NULL, channel TEXT NOT NULL,"
                           " username TEXT NOT NULL, UNIQUE(alias_user_id, channel));"
                           "CREATE TABLE redemptions(code TEXT NOT NULL REFERENCES codes(code),"
                           " redeemer TEXT NOT NULL, PRIMARY KEY(code, redeemer));"
                           "INSERT INTO codes VALUES('OLD', 1, 1, 1);"
                           "INSERT INTO redemptions VALUES('OLD', 'user:1');"
                           "PRAGMA application_id=1481721683; PRAGMA user_version=1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    EXPECT_EQ(runGiftServer({"--db", store.string(), "add", "NEW", "1", "1", "1"}), 0);

    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT user_version FROM pragma_user_version),"
                                 " count(*), count(request_id) FROM redemptions",
                                 -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 2);
    EXPECT_EQ(sqlite3_column_int(read, 1), 1);
    EXPECT_EQ(sqlite3_column_int(read, 2), 0);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

}  // namespace
