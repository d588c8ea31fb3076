#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/Geometry.h"

// How the game was started:
//   xiangqi [--headless] [--profile DIR] [--script FILE] [--shots DIR]
//           [--frame WxH] [--lang CODE] [--server URL]
struct CommandLine {
    bool headless = false;
    std::filesystem::path profile;  // empty: the user's data folder
    std::filesystem::path script;
    std::filesystem::path shots;
    rt::Size frame{640, 960};
    std::string language;
    // The game server's base address (http or https, ending in "/"); empty:
    // XQ_GAME_SERVER_URL or the built-in one.
    std::string server;
};

// Nothing, with the reason in `error`, when the arguments make no sense.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

constexpr const char* kUsage =
    "usage: xiangqi [--headless] [--profile DIR] [--script FILE] [--shots DIR] [--frame WxH] "
    "[--lang CODE] [--server URL]";
