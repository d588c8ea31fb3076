#include "runtime/TaskQueue.h"

namespace rt {

void TaskQueue::post(Task task) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::move(task), false});
        wakeUp = wakeUp_;
    }
    if (wakeUp) wakeUp();
}

void TaskQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(wakeUp);
}

size_t TaskQueue::runPending() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex_);
        if (!held_) {
            batch.swap(tasks_);
        } else {
            std::vector<Entry> kept;
            for (Entry& entry : tasks_) (entry.expected ? kept : batch).push_back(std::move(entry));
            tasks_.swap(kept);
        }
    }
    for (auto& entry : batch) entry.task();
    return batch.size();
}

void TaskQueue::expect() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
}

void TaskQueue::postExpected(Task task) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({std::move(task), true});
        if (outstanding_ > 0) --outstanding_;
        wakeUp = wakeUp_;
    }
    posted_.notify_all();
    if (wakeUp) wakeUp();
}

void TaskQueue::dropExpected() {
    {
        std::lock_guard lock(mutex_);
        if (outstanding_ > 0) --outstanding_;
    }
    posted_.notify_all();
}

void TaskQueue::awaitExpected() {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [this] { return held_ || outstanding_ == 0; });
}

void TaskQueue::holdExpected(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    posted_.notify_all();
}

TaskQueue& mainThreadQueue() {
    static TaskQueue queue;
    return queue;
}

}  // namespace rt
