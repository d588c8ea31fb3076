#include "platform/StateFile.h"

#include <ctime>
#include <fstream>
#include <system_error>

#include "runtime/Log.h"

namespace platform {

std::optional<std::vector<std::string>> StateFile::read(const std::filesystem::path& file,
                                                        std::string_view header) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::vector<std::string>{};
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != header) return std::nullopt;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    if (in.bad()) return std::nullopt;
    return lines;
}

bool StateFile::write(const std::filesystem::path& file, std::string_view header,
                      const std::vector<std::string>& lines) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << header << '\n';
        for (const std::string& line : lines) out << line << '\n';
        out.flush();
        if (!out) {
            rt::log("state file: cannot write %s", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        rt::log("state file: cannot replace %s: %s", file.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

void StateFile::moveAside(const std::filesystem::path& file, std::string_view owner) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = file;
    aside += std::string(".damaged-") + stamp;
    std::error_code error;
    // A second damage within the same second keeps the first copy too.
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy) {
        aside = file;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(copy);
    }
    std::filesystem::rename(file, aside, error);
    const std::string who(owner);
    if (error) {
        rt::log("%s: damaged state file %s could not be moved aside: %s", who.c_str(), file.c_str(),
                error.message().c_str());
    } else {
        rt::log("%s: damaged state file %s moved aside to %s", who.c_str(), file.c_str(),
                aside.c_str());
    }
}

}  // namespace platform
