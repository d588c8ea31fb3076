#include "platform/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

namespace {

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// The new content is on the disk before the rename makes it the file, and
// the rename is on the disk before the caller goes on: a power cut leaves
// the old content or the new, never an empty file.
bool writeDurably(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool StateFile::write(const std::filesystem::path& file, std::string_view header,
                      const std::vector<std::string>& lines) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".new";
    std::string text(header);
    text += '\n';
    for (const std::string& line : lines) text += line + '\n';
    if (!writeDurably(temporary, text)) {
        rt::log("state file: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        rt::log("state file: cannot replace %s: %s", file.c_str(), error.message().c_str());
        return false;
    }
    syncFolder(file.parent_path());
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
