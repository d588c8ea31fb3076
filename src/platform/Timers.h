#pragma once

#include <functional>
#include <string>

namespace platform {

// One tick of a repeating timer; returning true stops the timer.
using TimerTick = std::function<bool()>;
// Runs `tick` on the main thread every `interval` seconds (0: every frame)
// under `key`, not paused with any screen.
using TimerService = std::function<void(const std::string& key, float interval, TimerTick tick)>;

// Installed at launch with the runtime's scheduler. Timers asked for before
// it is installed start when it is. Main thread only.
void setTimerService(TimerService service);
void scheduleTimer(const std::string& key, float interval, TimerTick tick);

}  // namespace platform
