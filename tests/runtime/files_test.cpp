#include "runtime/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// The layout the game's start-up builds: game folder/language, game folder,
// language, root; each level holds its own copy of some files.
class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        root_.write("orvellepro/zh/lang/lang.xml", "game+language");
        root_.write("orvellepro/ini/config.xml", "game");
        root_.write("orvellepro/zh/ini/config.xml", "game+language");
        root_.write("zh/images/title.png", "language");
        root_.write("images/title.png", "root");
        root_.write("audio/sound/move.wav", "root");
        fs::create_directories(root_ / "orvellepro/ini/maings");
        fs::create_directories(root_ / "audio/music.mp3");
        files_.setResourceRoot(root_.path());
        files_.setSearchPaths({"orvellepro/zh", "orvellepro", "zh", ""});
    }

    std::string contentOf(std::string_view name) const {
        return files_.readText(name).value_or("<missing>");
    }

    ScratchFolder root_;
    Files files_;
};

TEST_F(FilesTest, NameIsTakenFromTheFirstSearchPathThatHoldsIt) {
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"lang/lang.xml", "game+language"}, {"ini/config.xml", "game+language"},
        {"images/title.png", "language"},   {"audio/sound/move.wav", "root"},
        {"./audio/sound/move.wav", "root"},
    };
    for (const auto& c : cases) EXPECT_EQ(contentOf(c.name), c.content) << c.name;
}

TEST_F(FilesTest, OrderOfTheListDecides) {
    files_.setSearchPaths({"", "zh", "orvellepro", "orvellepro/zh"});
    EXPECT_EQ(contentOf("images/title.png"), "root");
    EXPECT_EQ(contentOf("ini/config.xml"), "game");
    files_.addSearchPath("orvellepro/zh");
    EXPECT_EQ(contentOf("lang/lang.xml"), "game+language");
}

TEST_F(FilesTest, FullPathIsTheFileFoundAndEmptyWhenNoneIs) {
    EXPECT_EQ(files_.fullPathFor("ini/config.xml"),
              (root_ / "orvellepro/zh/ini/config.xml").string());
    EXPECT_TRUE(files_.exists("audio/sound/move.wav"));

    for (const char* name : {"ini/missing.xml", "", "ini/maings", "audio/music.mp3", "ini"}) {
        EXPECT_EQ(files_.fullPathFor(name), "") << name;
        EXPECT_FALSE(files_.exists(name)) << name;
        EXPECT_FALSE(files_.readBytes(name).has_value()) << name;
    }
}

TEST_F(FilesTest, AbsoluteNamesAndSearchPathsSkipTheRoot) {
    const fs::path outside = root_.write("elsewhere/extra.txt", "outside");
    EXPECT_EQ(files_.fullPathFor(outside.string()), outside.string());
    EXPECT_EQ(files_.fullPathFor((root_ / "elsewhere/none.txt").string()), "");

    files_.setSearchPaths({(root_ / "elsewhere").string()});
    EXPECT_EQ(contentOf("extra.txt"), "outside");
    EXPECT_EQ(files_.fullPathFor("images/title.png"), "");
}

TEST_F(FilesTest, EmptyListFindsNothingRelative) {
    files_.clearSearchPaths();
    EXPECT_TRUE(files_.searchPaths().empty());
    EXPECT_FALSE(files_.exists("audio/sound/move.wav"));
}

TEST_F(FilesTest, ReadBytesKeepsEveryByte) {
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    root_.write("images/blob.bin", binary);
    const auto bytes = files_.readBytes("images/blob.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);

    root_.write("images/empty.bin", "");
    const auto empty = files_.readBytes("images/empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FilesTest, UnreadableFileIsLoggedAndGivesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path locked = root_.write("ini/locked.xml", "secret");
    fs::permissions(locked, fs::perms::none);
    testing::LogCapture log;
    EXPECT_FALSE(files_.readText("ini/locked.xml").has_value());
    EXPECT_EQ(log.countContaining("cannot read"), 1u);
}

// Sets or clears an environment variable for one test, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolderTest, FollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/orvellepro"},
        {nullptr, "/home/p", "/home/p/.local/share/orvellepro"},
        {"", "/home/p", "/home/p/.local/share/orvellepro"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/orvellepro"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(userDataFolder("orvellepro"), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace rt
