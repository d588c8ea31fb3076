#pragma once

#include <filesystem>
#include <map>
#include <string>

// The saved values of a dump line's "profile" object, by name, as text.
using ProfileValues = std::map<std::string, std::string>;

ProfileValues profileOf(const std::string& dumpLine);

// The moves of the saved game a dump line shows ("h2e2 h9g7"): those of the
// game on the board while it can be resumed, else none.
std::string savedMovesOf(const std::string& dumpLine);

// The moves of the saved game in a profile folder's store, the same way.
std::string savedMovesIn(const std::filesystem::path& profile);
