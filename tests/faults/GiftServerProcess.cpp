#include "GiftServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

GiftServerProcess::GiftServerProcess(const std::filesystem::path& database) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {XQ_GIFTSERVER, "--db", database.string(), "--port", "0"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        pid_ = 0;
        close(out[0]);
        return;
    }
    // The first line is the address, printed once the port is bound.
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') url_ += c;
    close(out[0]);
}

GiftServerProcess::~GiftServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool GiftServerProcess::addCode(const std::filesystem::path& database, const std::string& code,
                                int hints, int takebacks, int gold) {
    const std::string command = std::string(XQ_GIFTSERVER) + " --db '" + database.string() +
                                "' add " + code + " " + std::to_string(hints) + " " +
                                std::to_string(takebacks) + " " + std::to_string(gold) +
                                " >/dev/null";
    return std::system(command.c_str()) == 0;
}
