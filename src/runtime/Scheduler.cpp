#include "runtime/Scheduler.h"

#include <algorithm>
#include <limits>

namespace rt {

namespace {

// Frame times summed in float drift by a few ulps; a timer due within this
// margin fires now rather than one frame late.
constexpr double kDueMargin = 1e-5;
// After a long stall a short-interval timer would fire many times at once;
// beyond this many firings in one frame it skips the missed ones.
constexpr int kMaxCatchUpFirings = 8;

}  // namespace

struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    bool isUpdate = false;
    double interval = 0;
    unsigned repeat = kRepeatForever;
    double elapsed = 0;
    double nextAt = 0;
    unsigned fired = 0;
    bool cancelled = false;

    void tick(double dt) {
        if (isUpdate) {
            callback(static_cast<float>(dt));
            return;
        }
        elapsed += dt;
        for (int firings = 0; !cancelled && elapsed + kDueMargin >= nextAt; ++firings) {
            if (firings == kMaxCatchUpFirings) {
                nextAt = elapsed + interval;
                break;
            }
            const bool firstFiring = fired == 0;
            const double since = firstFiring ? nextAt : interval;
            ++fired;
            if (repeat != kRepeatForever && fired > repeat) cancelled = true;
            // A copy: the callback may unschedule (and so destroy) this timer.
            Callback run = callback;
            run(static_cast<float>(interval > 0 ? since : dt));
            if (interval <= 0) {
                nextAt = elapsed;
                break;
            }
            nextAt += interval;
        }
    }
};

Scheduler& scheduler() {
    // Never destroyed: nodes held by process-wide services may unschedule
    // themselves during exit.
    static Scheduler* instance = new Scheduler;
    return *instance;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

std::shared_ptr<Scheduler::Timer> Scheduler::find(const void* target, const std::string& key,
                                                  bool isUpdate) const {
    const auto& list = isUpdate ? updates_ : timers_;
    for (const auto& timer : list)
        if (!timer->cancelled && timer->target == target && (isUpdate || timer->key == key))
            return timer;
    return nullptr;
}

void Scheduler::add(std::shared_ptr<Timer> timer, bool paused) {
    if (paused) pausedTargets_.insert(timer->target);
    (timer->isUpdate ? updates_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!callback) return;
    interval = std::max(interval, 0.0f);
    if (auto existing = find(target, key, false)) {
        existing->interval = interval;
        if (paused) pausedTargets_.insert(target);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->nextAt = delay > 0 ? delay : interval;
    add(std::move(timer), paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (auto timer = find(target, key, false)) timer->cancelled = true;
    purgeCancelled();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, bool paused) {
    if (!callback) return;
    if (find(target, {}, true)) {
        if (paused) pausedTargets_.insert(target);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->isUpdate = true;
    timer->callback = std::move(callback);
    add(std::move(timer), paused);
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (auto timer = find(target, {}, true)) timer->cancelled = true;
    purgeCancelled();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&updates_, &timers_})
        for (auto& timer : *list)
            if (timer->target == target) timer->cancelled = true;
    pausedTargets_.erase(target);
    purgeCancelled();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_})
        for (auto& timer : *list) timer->cancelled = true;
    pausedTargets_.clear();
    purgeCancelled();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.contains(target);
}

void Scheduler::purgeCancelled() {
    // While timers run, the lists are being walked by index; they are
    // compacted once the frame's update is over.
    if (updating_) return;
    for (auto* list : {&updates_, &timers_})
        std::erase_if(*list, [](const std::shared_ptr<Timer>& t) { return t->cancelled; });
}

double Scheduler::secondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto* list : {&updates_, &timers_}) {
        for (const auto& timer : *list) {
            if (timer->cancelled || pausedTargets_.contains(timer->target)) continue;
            // A timer of interval 0 fires every frame once its delay is over.
            if (timer->isUpdate || (timer->interval <= 0 && timer->fired > 0)) return 0;
            soonest = std::min(soonest, std::max(0.0, timer->nextAt - timer->elapsed));
        }
    }
    return timeScale_ > 0 ? soonest / timeScale_ : std::numeric_limits<double>::infinity();
}

void Scheduler::update(float dt) {
    const double scaled = static_cast<double>(dt) * timeScale_;
    updating_ = true;
    for (auto* list : {&updates_, &timers_}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Timer> timer = (*list)[i];
            if (timer->cancelled || pausedTargets_.contains(timer->target)) continue;
            timer->tick(scaled);
        }
    }
    updating_ = false;
    purgeCancelled();
}

}  // namespace rt
