#include <gtest/gtest.h>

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

}  // namespace
