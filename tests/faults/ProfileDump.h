#pragma once

#include <map>
#include <string>

// The saved values of a dump line's "profile" object, by name, as text.
using ProfileValues = std::map<std::string, std::string>;

ProfileValues profileOf(const std::string& dumpLine);
