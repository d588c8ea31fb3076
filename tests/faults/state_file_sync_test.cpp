// The sandbox store's and the desktop host's state files are replaced by a
// rename: the new content is synced before it and the folder after it, so a
// power cut leaves the old file or the new one, never an empty one. Read
// from the order of the game's own system calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "Tracing.h"

namespace {

namespace fs = std::filesystem;

// The traced calls of each thread, in order: "fsync(7</path/file>) = 0".
std::map<std::string, std::vector<std::string>> callsByThread(const fs::path& trace) {
    std::map<std::string, std::vector<std::string>> calls;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string thread;
        fields >> thread;
        std::string call;
        std::getline(fields >> std::ws, call);
        calls[thread].push_back(call);
    }
    return calls;
}

bool syncs(const std::string& call, const std::string& path) {
    return call.starts_with("fsync(") && call.find("<" + path + ">") != std::string::npos &&
           call.ends_with("= 0");
}

TEST(StateFiles, AreSyncedBeforeTheirRenameAndTheirFolderAfter) {
    if (!straceWorks()) GTEST_SKIP() << "no strace here";
    const fs::path profile = fs::absolute(scratchFolder("state-file-sync") / "profile");
    const fs::path trace = profile.parent_path() / "trace.txt";
    GameLaunch launch{.profile = profile, .script = faultScript("play_and_buy.txt")};
    launch.wrapper = {"strace", "-f",          "-qq",
                      "-y",     "-e",          "trace=fsync,rename,renameat,renameat2",
                      "-o",     trace.string()};
    launch.environment.push_back(withoutLeakCheck());
    const GameRun run = runGame(launch);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::map<std::string, int> replaced;
    for (const auto& [thread, calls] : callsByThread(trace)) {
        for (size_t i = 0; i < calls.size(); ++i) {
            for (const char* name : {"sandbox_store.txt", "desktop_host.txt"}) {
                const fs::path file = profile / name;
                if (!calls[i].starts_with("rename") ||
                    calls[i].find("\"" + file.string() + "\")") == std::string::npos)
                    continue;
                ++replaced[name];
                EXPECT_TRUE(i > 0 && syncs(calls[i - 1], file.string() + ".new"))
                    << name << ": the new content is not synced before " << calls[i];
                EXPECT_TRUE(i + 1 < calls.size() && syncs(calls[i + 1], profile.string()))
                    << name << ": the folder is not synced after " << calls[i];
            }
        }
    }
    EXPECT_GT(replaced["sandbox_store.txt"], 0) << "the purchases wrote no store file";
    EXPECT_GT(replaced["desktop_host.txt"], 0) << "the host wrote no state file";
}

}  // namespace
