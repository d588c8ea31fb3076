#include "runtime/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "runtime/Log.h"

namespace rt {

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path ProfileLock::fileIn(const std::filesystem::path& folder) {
    return folder / "profile.lock";
}

bool ProfileLock::acquire(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = fileIn(folder);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("profile: no lock file %s (%s); going on without one", file.c_str(),
            std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char text[32] = {};
        const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
        holder_ = got > 0 ? static_cast<pid_t>(std::atol(text)) : 0;
        ::close(fd);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        log("profile: could not note this process in %s", file.c_str());
    fd_ = fd;
    return true;
}

}  // namespace rt
