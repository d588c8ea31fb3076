#include "GiftServerProcess.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "TestPaths.h"

namespace {

std::filesystem::path freshFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "giftserver-test-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Forks and runs `args`; the child ends with the test process, so that a
// test that dies leaves no server behind holding its output open.
pid_t spawn(const std::vector<std::string>& args, int stdoutFd) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Only async-signal-safe calls until exec: the test has threads.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
}

// The first line the child writes, without its newline.
std::string firstLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

}  // namespace

GiftServerProcess::GiftServerProcess() : folder_(freshFolder()) {
    int out[2];
    if (folder_.empty() || pipe(out) != 0) return;
    pid_ =
        spawn({testPaths::giftServer(), "--db", (folder_ / "gifts.sqlite").string(), "--port", "0"},
              out[1]);
    close(out[1]);
    if (pid_ > 0) url_ = firstLine(out[0]);
    close(out[0]);
}

GiftServerProcess::~GiftServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

int GiftServerProcess::addCode(const std::string& code, int hints, int takebacks, int golds) const {
    return runGiftServer({"--db", (folder_ / "gifts.sqlite").string(), "add", code,
                          std::to_string(hints), std::to_string(takebacks), std::to_string(golds)});
}

int runGiftServer(const std::vector<std::string>& args) {
    std::vector<std::string> command{testPaths::giftServer()};
    command.insert(command.end(), args.begin(), args.end());
    const pid_t pid = spawn(command, -1);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string deadServerUrl() {
    // A port the system just handed out and took back is free for a while.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}
