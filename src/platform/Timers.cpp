#include "platform/Timers.h"

#include <vector>

namespace platform {
namespace {

struct PendingTimer {
    std::string key;
    float interval;
    TimerTick tick;
};

struct TimerState {
    TimerService service;
    std::vector<PendingTimer> pending;
};

TimerState& timers() {
    static TimerState state;
    return state;
}

}  // namespace

void setTimerService(TimerService service) {
    TimerState& state = timers();
    state.service = std::move(service);
    if (!state.service) return;
    std::vector<PendingTimer> pending = std::move(state.pending);
    state.pending.clear();
    for (PendingTimer& timer : pending) {
        state.service(timer.key, timer.interval, std::move(timer.tick));
    }
}

void scheduleTimer(const std::string& key, float interval, TimerTick tick) {
    TimerState& state = timers();
    if (state.service) {
        state.service(key, interval, std::move(tick));
    } else {
        state.pending.push_back({key, interval, std::move(tick)});
    }
}

}  // namespace platform
