#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "BuiltResources.h"
#include "TestPaths.h"

extern char** environ;

namespace {

long statusFieldKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    return 0;
}

std::vector<std::string> childEnvironment(const GameLaunch& launch) {
    std::vector<std::string> env;
    // An entry of the launch replaces the inherited one of the same name.
    const auto givenByLaunch = [&launch](const std::string& text) {
        const std::string name = text.substr(0, text.find('=') + 1);
        for (const std::string& given : launch.environment)
            if (given.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XQ_RESOURCE_DIR=", 0) == 0 || text.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
            text.rfind("SDL_AUDIODRIVER=", 0) == 0 || givenByLaunch(text))
            continue;
        env.push_back(text);
    }
    const std::string resources =
        launch.resources ? launch.resources->string() : rt::testing::builtResources().string();
    env.push_back("XQ_RESOURCE_DIR=" + resources);
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.insert(env.end(), launch.environment.begin(), launch.environment.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

void drainStderr(int fd, std::string& into) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        into.append(buffer, static_cast<std::size_t>(got));
}

}  // namespace

std::vector<std::string> GameRun::dumps() const {
    std::vector<std::string> result;
    for (const std::string& line : lines)
        if (!line.empty() && line.front() == '{') result.push_back(line);
    return result;
}

GameRun runGame(const GameLaunch& launch) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    fcntl(err[0], F_SETFL, O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);

    // Drawing full-size frames in software takes most of a run's time and
    // none of these faults depends on it.
    std::vector<std::string> args = launch.wrapper;
    for (const std::string& word :
         {gameBinary().string(), std::string("--headless"), std::string("--profile"),
          launch.profile.string(), std::string("--script"), launch.script.string(),
          std::string("--frame"), std::string("64x96")})
        args.push_back(word);
    std::vector<std::string> env = childEnvironment(launch);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) throw std::runtime_error("could not start " + args.front());

    GameRun run;
    const auto started = std::chrono::steady_clock::now();
    std::string pending;
    int dumpsSeen = 0;
    bool open = true;
    while (open) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        poll(fds, 2, 5);
        drainStderr(err[0], run.errors);
        if (const long peak = statusFieldKb(pid, "VmHWM"); peak > run.peakRssKb)
            run.peakRssKb = peak;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[65536];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0)
                open = false;
            else
                pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                run.lines.push_back(pending.substr(0, end));
                if (run.lines.back().front() != '{') continue;
                run.lastRssKb = statusFieldKb(pid, "VmRSS");
                if (++dumpsSeen == 1) run.firstRssKb = run.lastRssKb;
                if (launch.killAfterDumps && dumpsSeen == *launch.killAfterDumps && !run.killed) {
                    kill(pid, SIGKILL);
                    run.killed = true;
                }
            }
        }
        if (launch.killAfter && !run.killed &&
            std::chrono::steady_clock::now() - started >= *launch.killAfter) {
            kill(pid, SIGKILL);
            run.killed = true;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    drainStderr(err[0], run.errors);
    close(out[0]);
    close(err[0]);
    run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

std::filesystem::path gameBinary() {
    return testPaths::gameBinary();
}

std::filesystem::path faultScript(const std::string& name) {
    return std::filesystem::path(testPaths::faultScripts()) / name;
}

std::filesystem::path scratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testPaths::faultScratch()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
