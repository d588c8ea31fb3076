#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace rt {

// Per-frame updates and keyed timers, advanced once a frame by the director
// on the main thread. A timer belongs to a target (a node, or any object that
// needs timers) and is known by its key within that target; targets pause and
// resume as a whole.
//
// Callbacks may schedule and unschedule anything, themselves included: a timer
// unscheduled during a frame does not fire again in that frame, and a timer
// scheduled during a frame first counts time from the next one.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires every `interval` seconds (every frame when 0), `repeat` + 1 times
    // in all (kRepeatForever: until unscheduled), the first time after `delay`
    // seconds, or after `interval` when `delay` is 0. A key already scheduled
    // on the target is not doubled: only its interval changes. A timer of a
    // paused target is created paused; `paused` pauses the target.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  bool paused) {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0, paused);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // The per-frame update of a target (called before its timers).
    void scheduleUpdate(Callback callback, const void* target, bool paused);
    void unscheduleUpdate(const void* target);

    // Drops the target's timers and update, and forgets its paused state.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Elapsed time is multiplied by this (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    void update(float dt);
    // Seconds until the next unpaused timer fires (0 with a per-frame update
    // or timer; infinity with none), in frame time.
    double secondsUntilDue() const;

private:
    struct Timer;
    void add(std::shared_ptr<Timer> timer, bool paused);
    std::shared_ptr<Timer> find(const void* target, const std::string& key, bool isUpdate) const;
    void purgeCancelled();

    std::vector<std::shared_ptr<Timer>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_set<const void*> pausedTargets_;
    float timeScale_ = 1;
    bool updating_ = false;
};

// The process-wide scheduler the director advances; it outlives every node.
Scheduler& scheduler();

}  // namespace rt
