#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/TaskQueue.h"

// Drains the main thread's queue, as the frame loop would, until `done`
// holds or `limit` passes; whether it held.
inline bool runMainThreadUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rt::mainThreadQueue().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
