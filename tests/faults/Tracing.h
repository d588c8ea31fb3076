#pragma once

#include <cstdlib>
#include <string>

// Running the game under strace, to kill it at a system call or to read the
// order of its calls.

// Whether strace can trace a child here (a container may forbid ptrace).
inline bool straceWorks() {
    return std::system("strace -f -qq -e trace=none -o /dev/null true >/dev/null 2>&1") == 0;
}

// LeakSanitizer cannot run under a tracer; the leak check of the game is
// left to the runs that are not traced.
inline std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0";
}
