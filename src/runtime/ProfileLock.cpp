#include "runtime/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace rt {
namespace {

bool sameFile(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

pid_t noteHolder(const std::filesystem::path& note) {
    const int fd = ::open(note.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    return got > 0 ? static_cast<pid_t>(std::atol(text)) : 0;
}

}  // namespace

// The store is closed before this runs (the closing of any descriptor of a
// file drops the record locks the process's SQLite holds on it).
ProfileLock::~ProfileLock() {
    if (storeFd_ >= 0) ::close(storeFd_);
}

std::filesystem::path ProfileLock::noteIn(const std::filesystem::path& folder) {
    return folder / "profile.lock";
}

bool ProfileLock::acquire(const std::filesystem::path& folder) {
    folder_ = folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!lockStore()) return false;
    writeNote();
    return true;
}

bool ProfileLock::follow() {
    const std::filesystem::path store = settingsFileIn(folder_);
    if (storeFd_ >= 0 && sameFile(storeFd_, store)) return true;
    const int previous = storeFd_;
    storeFd_ = -1;
    const bool locked = lockStore();
    if (previous >= 0) ::close(previous);
    return locked;
}

bool ProfileLock::lockStore() {
    const std::filesystem::path store = settingsFileIn(folder_);
    // An empty file is what SQLite takes for a new store.
    int fd = ::open(store.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log("profile: cannot open the store %s to lock it (%s); going on without a lock",
            store.c_str(), std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        holder_ = noteHolder(noteIn(folder_));
        ::close(fd);
        return false;
    }
    storeFd_ = fd;
    return true;
}

void ProfileLock::writeNote() {
    const std::filesystem::path note = noteIn(folder_);
    const int fd =
        ::open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (fd < 0 || ::write(fd, pid.data(), pid.size()) < 0)
        log("profile: could not note this process in %s", note.c_str());
    if (fd >= 0) ::close(fd);
}

}  // namespace rt
