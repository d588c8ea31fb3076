#pragma once

#include <functional>
#include <string>

namespace platform {

// One tick of a repeating timer; returning true stops the timer.
using TimerTick = std::function<bool()>;

// Runs `tick` on the main thread every `interval` seconds (0: every frame)
// under `key` on the runtime's scheduler, never paused with a screen. A key
// already running keeps its timer. Main thread only.
void scheduleTimer(const std::string& key, float interval, TimerTick tick);

}  // namespace platform
