#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One run of the real game binary, headless, on a script: its stdout lines,
// how it ended, and the most memory it held. A run can be cut short with
// SIGKILL after a number of dump lines or after a delay, the way a phone
// kills a game in the background.
struct GameRun {
    std::vector<std::string> lines;  // stdout lines seen before the end or the kill
    std::string errors;              // stderr
    int exitCode = -1;               // when it exited
    int signal = 0;                  // the signal that ended it, 0 when it exited
    bool killed = false;             // ended by our own SIGKILL
    long peakRssKb = 0;              // VmHWM, sampled while it ran
    long firstRssKb = 0;             // VmRSS at the first dump line
    long lastRssKb = 0;              // VmRSS at the last dump line
    std::chrono::milliseconds elapsed{0};

    std::vector<std::string> dumps() const;  // the JSON lines
};

struct GameLaunch {
    std::filesystem::path profile;
    std::filesystem::path script;
    std::optional<std::filesystem::path> resources =
        {};                                  // XQ_RESOURCE_DIR; the suite's own when unset
    std::optional<int> killAfterDumps = {};  // SIGKILL once this many dumps were printed
    std::optional<std::chrono::milliseconds> killAfter = {};
    std::vector<std::string> wrapper = {};      // a command the game runs under (strace ...)
    std::vector<std::string> environment = {};  // NAME=value entries added to the game's
};

GameRun runGame(const GameLaunch& launch);

// The path of the game binary and the committed scripts, set by the build.
std::filesystem::path gameBinary();
std::filesystem::path faultScript(const std::string& name);

// A fresh, empty folder for one test, removed by nobody: CTest's build tree
// keeps the evidence of a failed run.
std::filesystem::path scratchFolder(const std::string& name);
