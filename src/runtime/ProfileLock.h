#pragma once

#include <sys/types.h>

#include <filesystem>

namespace rt {

// Keeps a second copy of the game off a profile folder: two copies would each
// write their own view of the profile over the other's. The lock is an
// exclusive lock on the settings store itself, held for as long as the object
// lives, so removing or replacing any other file of the folder lets no second
// copy in; the system drops it however the process ends, so a killed game
// leaves nothing stale behind. A note file in the folder names the process
// that holds it, for the message of a copy refused.
class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // False when another process holds the store's lock. A store that
    // cannot be opened at all (a read-only folder without one) does not stop
    // the game: no other copy can write there either.
    bool acquire(const std::filesystem::path& folder);
    // Takes the lock on the store file now at the folder's store path when
    // it is another file than the one locked (a damaged store moved aside
    // and a fresh one started). False when another process holds it.
    bool follow();
    // The process that holds the lock, as it wrote itself down; 0 when
    // unknown.
    pid_t holder() const { return holder_; }

    static std::filesystem::path noteIn(const std::filesystem::path& folder);

private:
    bool lockStore();
    void writeNote();

    std::filesystem::path folder_;
    int storeFd_ = -1;
    pid_t holder_ = 0;
};

}  // namespace rt
