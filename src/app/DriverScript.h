#pragma once

#include <optional>
#include <string>
#include <vector>

// One line of a headless run's script: the command word and the rest of the
// line, split at blanks (`type` keeps its text whole).
struct DriverCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;  // everything after the command word, trimmed
};

// The commands of a script, in order; blank lines and '#' comments are left
// out. A line with an unknown command, or the wrong number of arguments,
// makes the whole script unreadable: `error` then says which line and why.
struct DriverScript {
    std::vector<DriverCommand> commands;
    std::string error;
};

DriverScript parseDriverScript(const std::string& text);
