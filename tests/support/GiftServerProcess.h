#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The gift server program on a free loopback port, with a store of its own
// in a fresh folder; stopped and removed at the end of the test.
class GiftServerProcess {
public:
    GiftServerProcess();
    ~GiftServerProcess();
    GiftServerProcess(const GiftServerProcess&) = delete;
    GiftServerProcess& operator=(const GiftServerProcess&) = delete;

    // The base address printed by the server; empty when it did not start.
    const std::string& url() const { return url_; }

    // Runs the program's "add" command on the same store; its exit status.
    int addCode(const std::string& code, int hints, int takebacks, int golds) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    std::string url_;
};

// Runs the gift server program with `args` to its end; its exit status, or
// -1 when it did not run or end normally.
int runGiftServer(const std::vector<std::string>& args);

// An address on loopback where nothing listens.
std::string deadServerUrl();
