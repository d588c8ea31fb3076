#include "platform/Timers.h"

#include "runtime/Scheduler.h"

namespace platform {
namespace {

// The owner of the bridges' timers on the scheduler.
const char timerTarget = 0;

}  // namespace

void scheduleTimer(const std::string& key, float interval, TimerTick tick) {
    rt::scheduler().schedule(
        [key, tick = std::move(tick)](float) {
            if (tick()) rt::scheduler().unschedule(key, &timerTarget);
        },
        &timerTarget, key, interval, false);
}

}  // namespace platform
