#include "app/DriverScript.h"

#include <sstream>

#include "engine/Notation.h"

namespace {

struct CommandShape {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any
};

constexpr CommandShape kCommands[] = {
    {"press", 1, 1},      {"tap", 2, 2},     {"cell", 2, 2},     {"move", 1, 1},   {"key", 1, 1},
    {"type", 0, -1},      {"wait", 1, 1},    {"setting", 2, -1}, {"host", 2, -1},  {"dump", 0, 0},
    {"shot", 1, 1},       {"expect", 2, -1}, {"settle", 0, 0},   {"engine", 1, 1}, {"drag", 4, 4},
    {"clipboard", 0, -1}, {"drop", 1, -1},
};

const CommandShape* shapeOf(const std::string& name) {
    for (const CommandShape& shape : kCommands)
        if (name == shape.name) return &shape;
    return nullptr;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A '#' at the start of a line or after a blank starts a comment, so that
// a typed text may still hold one inside a word.
std::string withoutComment(const std::string& line) {
    for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return line.substr(0, at);
    return line;
}

}  // namespace

DriverScript parseDriverScript(const std::string& text) {
    DriverScript script;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = trimmed(withoutComment(raw));
        if (line.empty()) continue;
        DriverCommand command;
        command.line = number;
        std::istringstream words(line);
        words >> command.name;
        command.rest = trimmed(line.substr(command.name.size()));
        for (std::string word; words >> word;) command.args.push_back(word);
        const CommandShape* shape = shapeOf(command.name);
        const int count = static_cast<int>(command.args.size());
        if (!shape) {
            script.error =
                "line " + std::to_string(number) + ": unknown command '" + command.name + "'";
            return script;
        }
        if (count < shape->minArgs || (shape->maxArgs >= 0 && count > shape->maxArgs)) {
            script.error =
                "line " + std::to_string(number) + ": wrong arguments for '" + command.name + "'";
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}
