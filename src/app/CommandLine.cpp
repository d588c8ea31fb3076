#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

namespace {

bool parseFrame(const std::string& text, rt::Size& frame) {
    int width = 0, height = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2) return false;
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
    frame = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// A base address the request paths are appended to.
bool parseServer(const std::string& text, std::string& server) {
    const bool web = text.starts_with("http://") || text.starts_with("https://");
    const size_t hostStart = text.find("://") + 3;
    if (!web || text.size() <= hostStart || text.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    server = text.ends_with('/') ? text : text + "/";
    return true;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--headless") {
            line.headless = true;
            continue;
        }
        const bool takesValue = option == "--profile" || option == "--script" ||
                                option == "--shots" || option == "--frame" || option == "--lang" ||
                                option == "--server";
        if (!takesValue) {
            error = "unknown option " + std::string(option);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (option == "--profile") line.profile = value;
        if (option == "--script") line.script = value;
        if (option == "--shots") line.shots = value;
        if (option == "--lang") line.language = value;
        if (option == "--server" && !parseServer(value, line.server)) {
            error = "--server wants an http:// or https:// address, e.g. http://127.0.0.1:8765/";
            return std::nullopt;
        }
        if (option == "--frame" && !parseFrame(value, line.frame)) {
            error = "--frame wants WIDTHxHEIGHT, e.g. 640x960";
            return std::nullopt;
        }
    }
    if (line.headless && line.profile.empty()) {
        error = "--headless needs --profile DIR";
        return std::nullopt;
    }
    return line;
}
