#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// The local gift server (tools/giftserver) on a free loopback port, for as
// long as the object lives.
class GiftServerProcess {
public:
    // Serves the codes added to `database` before.
    explicit GiftServerProcess(const std::filesystem::path& database);
    ~GiftServerProcess();
    GiftServerProcess(const GiftServerProcess&) = delete;
    GiftServerProcess& operator=(const GiftServerProcess&) = delete;

    // Adds a one-use code granting these amounts to `database`; false when
    // refused.
    static bool addCode(const std::filesystem::path& database, const std::string& code, int hints,
                        int takebacks, int gold);
    // The base address, empty when the server did not start.
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = 0;
    std::string url_;
};
