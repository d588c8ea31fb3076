// A store the game cannot write: locked by another program, on a full disk,
// in a read-only folder; and a second copy of the game on one profile.
// The player is told, purchases wait or are refused, nothing paid is lost
// and nothing is credited twice.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "GiftServerProcess.h"
#include "HoldingProxy.h"
#include "ProfileDump.h"

namespace {

namespace fs = std::filesystem;

std::string layersOf(const std::string& dump) {
    rapidjson::Document document;
    document.Parse(dump.c_str());
    std::string layers;
    if (document.HasParseError() || !document.HasMember("layers")) return layers;
    for (const auto& layer : document["layers"].GetArray())
        layers += layer.GetString() + std::string(" ");
    return layers;
}

int goldOf(const std::string& dump) {
    return std::atoi(profileOf(dump)["gold"].c_str());
}

std::string lineStartingWith(const fs::path& file, const std::string& start) {
    std::ifstream in(file);
    std::string all;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(start)) all += line + "\n";
    return all;
}

// A profile the game wrote, with 100 gold: too little for the item shop's
// bundle, so the gold shop opens.
fs::path profileWith100Gold(const fs::path& folder) {
    const fs::path script = folder / "gold100.txt";
    std::ofstream(script) << "setting str_golds 100\nwait 3\ndump\n";
    const GameRun run = runGame({.profile = folder / "profile", .script = script});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return folder / "profile";
}

// What a later start finds: the store's restored purchases credited once.
int goldAtNextStart(const fs::path& profile) {
    const fs::path script = profile.parent_path() / "restart.txt";
    std::ofstream(script) << "wait 0.5\nsettle\nwait 0.5\ndump\n";
    const GameRun run = runGame({.profile = profile, .script = script});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return run.dumps().empty() ? -1 : goldOf(run.dumps().back());
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another program inside BEGIN EXCLUSIVE, as `sqlite3` holds it.
class ForeignLock {
public:
    explicit ForeignLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ForeignLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(StoreTrouble, LockedStoreKeepsThePurchaseWithTheStoreUntilItsCreditIsSaved) {
    const fs::path folder = scratchFolder("locked-store");
    const fs::path profile = profileWith100Gold(folder);
    GameRun run;
    {
        ForeignLock lock(profile / "settings.sqlite");
        run = runGame({.profile = profile, .script = faultScript("buy_while_locked.txt")});
    }
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(goldOf(dumps[0]), 100);
    const int pack = goldOf(dumps[1]) - 100;
    EXPECT_GT(pack, 0) << "credited for this run";
    EXPECT_NE(layersOf(dumps[1]).find("ToastLayer"), std::string::npos)
        << "the player is told: " << layersOf(dumps[1]);
    EXPECT_EQ(goldOf(dumps[2]), 100 + pack) << "the second pack is refused";
    EXPECT_NE(layersOf(dumps[2]).find("ToastLayer"), std::string::npos);
    EXPECT_EQ(lineStartingWith(profile / "sandbox_store.txt", "unconsumed ").size() > 0, true)
        << "not consumed while its credit is unsaved";
    EXPECT_NE(run.errors.find("profile: told the player"), std::string::npos);

    // The lock is gone: the store gives the purchase back, credited once.
    EXPECT_EQ(goldAtNextStart(profile), 100 + pack);
    EXPECT_EQ(goldAtNextStart(profile), 100 + pack);
    EXPECT_EQ(lineStartingWith(profile / "sandbox_store.txt", "unconsumed "), "");
}

bool namespacesWork() {
    return std::system("unshare -rm sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1") == 0;
}

// The game under its own mount of the profile folder, set up by `setup`
// (a shell text with the folder in $p) in a private mount namespace; what
// it writes there is gone with the namespace.
GameRun runInMount(const fs::path& profile, const std::string& setup, const fs::path& script) {
    const std::string shell = "set -e; p='" + profile.string() + "'; " + setup + "; exec \"$@\"";
    return runGame({.profile = profile,
                    .script = script,
                    .wrapper = {"unshare", "-rm", "sh", "-c", shell, "sh"}});
}

struct Unwritable {
    const char* name;
    const char* setup;
};

class UnwritableStore : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStore, ShowsTheProfileTellsThePlayerAndSellsNothing) {
    if (!namespacesWork()) GTEST_SKIP() << "no private mounts here";
    const fs::path folder = scratchFolder(std::string("unwritable-") + GetParam().name);
    const fs::path profile = profileWith100Gold(folder);
    const GameRun run = runInMount(profile, GetParam().setup, faultScript("buy_unwritable.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.errors;
    EXPECT_EQ(goldOf(dumps[0]), 100) << "the saved profile, not a default one";
    EXPECT_NE(layersOf(dumps[0]).find("ToastLayer"), std::string::npos) << layersOf(dumps[0]);
    EXPECT_EQ(goldOf(dumps[1]), 100);
    EXPECT_NE(layersOf(dumps[1]).find("ToastLayer"), std::string::npos) << "purchase refused";
    EXPECT_EQ(run.errors.find("sandbox store: purchase of"), std::string::npos)
        << "the store was not asked";
    EXPECT_EQ(goldAtNextStart(profile), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritableStore,
    testing::Values(
        // A small disk copied over and filled to the last block.
        Unwritable{"full_disk",
                   "cp -a \"$p\" \"$p.copy\"; mount -t tmpfs -o size=512k tmpfs \"$p\"; "
                   "cp -a \"$p.copy/.\" \"$p/\"; rm -rf \"$p.copy\"; "
                   "dd if=/dev/zero of=\"$p/filler\" bs=4k 2>/dev/null || true"},
        Unwritable{"read_only_folder",
                   "mount --bind \"$p\" \"$p\"; mount -o remount,bind,ro \"$p\""}),
    [](const testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// The gift dialog refuses as the shops do: a grant the profile could not
// keep would be lost, and the server would have booked its code.
TEST_P(UnwritableStore, SendsNoGiftCode) {
    if (!namespacesWork()) GTEST_SKIP() << "no private mounts here";
    const GiftServerProcess server;
    ASSERT_FALSE(server.url().empty());
    ASSERT_EQ(server.addCode("STORE-GIFT", 0, 0, 50), 0);
    const HoldingProxy counting(server.url(), "no-such-path", true);
    const fs::path folder = scratchFolder(std::string("unwritable-gift-") + GetParam().name);
    const fs::path profile = profileWith100Gold(folder);
    const std::string shell =
        "set -e; p='" + profile.string() + "'; " + GetParam().setup + "; exec \"$@\"";
    const GameRun run = runGame({.profile = profile,
                                 .script = faultScript("gift_unwritable.txt"),
                                 .wrapper = {"unshare", "-rm", "sh", "-c", shell, "sh"},
                                 .environment = {"XQ_GAME_SERVER_URL=" + counting.url()}});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps().size(), 1u) << run.errors;
    EXPECT_EQ(goldOf(run.dumps()[0]), 100);
    EXPECT_NE(layersOf(run.dumps()[0]).find("ToastLayer"), std::string::npos)
        << "the player is told";
    EXPECT_NE(run.errors.find("save_problem_gift"), std::string::npos) << run.errors;
    EXPECT_EQ(counting.passedOn("verifyCode"), 0);
    EXPECT_EQ(goldAtNextStart(profile), 100);
}

TEST(StoreTrouble, ALockedStoreSendsNoGiftCode) {
    const GiftServerProcess server;
    ASSERT_FALSE(server.url().empty());
    ASSERT_EQ(server.addCode("STORE-GIFT", 0, 0, 50), 0);
    const HoldingProxy counting(server.url(), "no-such-path", true);
    const fs::path folder = scratchFolder("locked-gift");
    const fs::path profile = profileWith100Gold(folder);
    // No notice at the start here: the store is read, and the first write
    // finds the lock.
    const fs::path script = folder / "gift.txt";
    std::string text = readText(faultScript("gift_unwritable.txt"));
    text.replace(text.find("press cb_close\n"), 15, "");
    std::ofstream(script) << text;
    GameRun run;
    {
        const ForeignLock lock(profile / "settings.sqlite");
        run = runGame({.profile = profile,
                       .script = script,
                       .environment = {"XQ_GAME_SERVER_URL=" + counting.url()}});
    }
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps().size(), 1u) << run.errors;
    EXPECT_NE(run.errors.find("save_problem_gift"), std::string::npos) << run.errors;
    EXPECT_EQ(counting.passedOn("verifyCode"), 0);
    // What waited unsaved reaches the file once the lock is gone, and sends
    // nothing either.
    const GameRun after = runGame({.profile = profile,
                                   .script = script,
                                   .environment = {"XQ_GAME_SERVER_URL=" + server.url()}});
    ASSERT_EQ(after.dumps().size(), 1u) << after.errors;
    EXPECT_EQ(goldOf(after.dumps()[0]), 150) << "the code was still good for its own request";
}

// What a player (or a cleaner) may do to the folder's other files while a
// copy runs: none of it lets a second copy onto the store.
struct FolderTampering {
    const char* name;
    void (*apply)(const fs::path& profile);
};

void PrintTo(const FolderTampering& tampering, std::ostream* out) {
    *out << tampering.name;
}

class SecondCopy : public testing::TestWithParam<FolderTampering> {};

TEST_P(SecondCopy, OnOneProfileIsRefusedWithAClearMessage) {
    const fs::path folder = scratchFolder(std::string("two-copies-") + GetParam().name);
    const fs::path profile = folder / "profile";
    const fs::path idle = folder / "idle.txt";
    std::ofstream(idle) << "dump\nwait 600\nwait 600\nwait 600\nwait 600\nwait 600\n";
    auto first = std::async(std::launch::async, [&] {
        return runGame({.profile = profile, .script = idle, .killAfter = std::chrono::seconds(4)});
    });
    // The first copy holds the profile once its note names it.
    for (int i = 0; i < 200 && lineStartingWith(profile / "profile.lock", "").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    GetParam().apply(profile);
    const GameRun second = runGame({.profile = profile, .script = faultScript("dump_only.txt")});
    EXPECT_EQ(second.exitCode, 3) << second.errors;
    EXPECT_TRUE(second.dumps().empty());
    EXPECT_NE(second.errors.find("already running on this profile"), std::string::npos)
        << second.errors;
    const GameRun firstRun = first.get();
    EXPECT_TRUE(firstRun.killed || firstRun.exitCode == 0) << "the first copy ran on";
    // The lock goes with the process, however it ends.
    const GameRun after = runGame({.profile = profile, .script = faultScript("dump_only.txt")});
    EXPECT_EQ(after.exitCode, 0) << after.errors;
}

INSTANTIATE_TEST_SUITE_P(StoreTrouble, SecondCopy,
                         testing::Values(FolderTampering{"untouched", [](const fs::path&) {}},
                                         FolderTampering{"note_removed",
                                                         [](const fs::path& profile) {
                                                             fs::remove(profile / "profile.lock");
                                                         }},
                                         FolderTampering{"note_made_a_folder",
                                                         [](const fs::path& profile) {
                                                             fs::remove(profile / "profile.lock");
                                                             fs::create_directory(profile /
                                                                                  "profile.lock");
                                                         }}),
                         [](const testing::TestParamInfo<FolderTampering>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
