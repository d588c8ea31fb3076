#pragma once

#include <string>
#include <vector>

// The pieces of an action description Name[arg,arg,...] after blanks are
// removed and macros substituted: the name before the first '[' and the
// arguments inside its matching ']', split at the commas outside brackets.
struct ActionDescription {
    std::string name;
    std::vector<std::string> args;
    bool valid = false;  // false without '['

    static ActionDescription parse(const std::string& text);
};

// A numeric argument: a number, or a range a..b drawn uniformly at random.
float actionFloatArgument(const std::string& text);
int actionIntArgument(const std::string& text);
