#pragma once

#include <sys/types.h>

#include <filesystem>

namespace rt {

// Keeps a second copy of the game off a profile folder: two copies would each
// write their own view of the profile over the other's. The lock is an
// exclusive lock on a file in the folder, held for as long as the object
// lives; the system drops it however the process ends, so a killed game
// leaves nothing stale behind.
class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // False when another process holds the folder's lock. A lock file that
    // cannot be made at all (a read-only folder) does not stop the game: no
    // other copy can write there either.
    bool acquire(const std::filesystem::path& folder);
    // The process that holds the lock, as it wrote itself down; 0 when
    // unknown.
    pid_t holder() const { return holder_; }

    static std::filesystem::path fileIn(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    pid_t holder_ = 0;
};

}  // namespace rt
