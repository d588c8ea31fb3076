#include "ui/LogOnce.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

#include "runtime/Log.h"

namespace {
constexpr size_t kMaxMessage = 16380;
}

void log_once(const char* format, ...) {
    static std::mutex mutex;
    static std::unordered_set<std::string> written;

    char buffer[kMaxMessage + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    {
        std::lock_guard lock(mutex);
        if (!written.insert(buffer).second) return;
    }
    rt::log("%s", buffer);
}
