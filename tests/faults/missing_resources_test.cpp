// Every resource file missing in turn, and damaged language packs and
// layouts: the game goes from its launch into a game and the shop, or stops
// the script cleanly where a button is gone, but never crashes, and a
// damaged file is named in the log once.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

const char* const kResources[] = {
    // Pictures: the sprite sheet, the board, backgrounds, panels, buttons.
    "games.plist",
    "games.png",
    "images/board.png",
    "images/splash.png",
    "images/logo.png",
    "images/bg/main.png",
    "images/bg/map.png",
    "images/bg/game.png",
    "images/panel/dialog.png",
    "images/panel/hud_top.png",
    "images/button/red_n.png",
    "images/button/wood_n.png",
    "images/map/mode_n.png",
    "images/button/hint_n.png",
    "images/shop/card_n.png",
    "images/icon/gold.png",
    "fonts/sans.ttf",
    "fonts/serif.ttf",
    // Sounds.
    "audio/sound/move.wav",
    "audio/sound/button.mp3",
    "audio/sound/bg.mp3",
    // Layouts and their templates.
    "splash/splash.xml",
    "ini/maings/mainlayer.xml",
    "ini/map/maplayer.xml",
    "ini/gamegs/gamelayer.xml",
    "ini/gamegs/option.xml",
    "ini/gamegs/relife.xml",
    "ini/gamegs/victory.xml",
    "ini/gamegs/defeat.xml",
    "ini/shop/itemshops.xml",
    "ini/shop/golds.xml",
    "ini/shop/scores.xml",
    "ini/templates/button_red.xml",
    "ini/templates/button_wood.xml",
    "ini/templates/button_mode.xml",
    "ini/templates/button_small.xml",
    "ini/templates/label.xml",
    "ini/templates/title.xml",
    "ini/toast.xml",
    "ini/about.xml",
    "ini/sounds.xml",
    "ini/markets/usergifts.xml",
    // The language pack, the product file and the configuration.
    "lang/lang.xml",
    "ini/shop/default_chess_params.xml",
    "ini/config.xml",
};

fs::path suiteResources() {
    return rt::testing::builtResources();
}

// The resource tree as links, but for one file: cheaper than a copy.
fs::path resourcesWithout(const fs::path& folder, const fs::path& missing) {
    const fs::path root = folder / "resources";
    const fs::path source = suiteResources();
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = fs::relative(entry.path(), source);
        if (entry.is_directory())
            fs::create_directories(root / relative);
        else if (relative != missing)
            fs::create_symlink(entry.path(), root / relative);
    }
    return root;
}

class MissingResource : public testing::TestWithParam<const char*> {};

TEST_P(MissingResource, NeverCrashesTheGame) {
    ASSERT_TRUE(fs::exists(suiteResources() / GetParam()))
        << "not a resource of this build: " << GetParam();
    std::string name = GetParam();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path folder = scratchFolder("missing-" + name);
    const fs::path resources = resourcesWithout(folder, GetParam());

    const GameRun run = runGame({.profile = folder / "profile",
                                 .script = faultScript("launch_game_shop.txt"),
                                 .resources = resources});

    RecordProperty("exit", run.exitCode);
    ASSERT_EQ(run.signal, 0) << "killed by " << strsignal(run.signal) << "\n" << run.errors;
    if (run.exitCode != 0) {
        EXPECT_NE(run.errors.find("script line "), std::string::npos) << run.errors;
    }
}

std::string testName(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c) name += std::isalnum(*c) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, MissingResource, testing::ValuesIn(kResources),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return testName(info.param);
                         });

struct Damage {
    const char* name;
    const char* file;
    enum { Truncated, Garbage, NoPlist } kind;
    const char* problem;  // what the log line says of the file
};

const Damage kDamages[] = {
    {"pack_truncated", "lang/en.plist", Damage::Truncated, "cannot be read"},
    {"pack_garbage", "lang/en.plist", Damage::Garbage, "cannot be read"},
    {"pack_without_texts", "lang/en.plist", Damage::NoPlist, "holds no texts"},
    {"language_list_truncated", "lang/lang.xml", Damage::Truncated, "cannot be read"},
    {"button_template_truncated", "ini/templates/button_red.xml", Damage::Truncated,
     "cannot be read"},
    {"mode_button_template_garbage", "ini/templates/button_mode.xml", Damage::Garbage,
     "cannot be read"},
    {"layout_truncated", "ini/map/maplayer.xml", Damage::Truncated, "cannot be read"},
};

std::string damaged(const fs::path& original, decltype(Damage::kind) kind) {
    std::ifstream in(original, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    switch (kind) {
        case Damage::Truncated:
            return bytes.substr(0, bytes.size() / 2);
        case Damage::Garbage:
            return std::string("\x89PNG\r\n\x1a\n\0\xff<<<&&&", 16) +
                   bytes.substr(bytes.size() / 3);
        case Damage::NoPlist:
            return "<?xml version=\"1.0\"?><root><key>a</key><string>b</string></root>";
    }
    return bytes;
}

class DamagedResource : public testing::TestWithParam<Damage> {};

// The damaged file is read at every screen that uses it; the log names it
// and its problem on one line, for the whole run.
TEST_P(DamagedResource, IsNamedInTheLogOnce) {
    const Damage& damage = GetParam();
    const fs::path folder = scratchFolder(std::string("damaged-") + damage.name);
    const fs::path resources = resourcesWithout(folder, damage.file);
    std::ofstream(resources / damage.file, std::ios::binary)
        << damaged(suiteResources() / damage.file, damage.kind);

    const GameRun run = runGame({.profile = folder / "profile",
                                 .script = faultScript("launch_game_shop.txt"),
                                 .resources = resources,
                                 .environment = {"LC_ALL=en_US.UTF-8"}});

    ASSERT_EQ(run.signal, 0) << "killed by " << strsignal(run.signal) << "\n" << run.errors;
    if (run.exitCode != 0) {
        EXPECT_NE(run.errors.find("script line "), std::string::npos) << run.errors;
    }
    std::vector<std::string> naming;
    std::istringstream errors(run.errors);
    for (std::string line; std::getline(errors, line);)
        if (line.find(std::string(" ") + damage.file + " ") != std::string::npos)
            naming.push_back(line);
    ASSERT_EQ(naming.size(), 1u) << run.errors;
    EXPECT_NE(naming[0].find(damage.problem), std::string::npos) << naming[0];
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedResource, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return testName(info.param.name);
                         });

}  // namespace
