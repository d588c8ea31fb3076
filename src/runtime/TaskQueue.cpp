#include "runtime/TaskQueue.h"

namespace rt {

void TaskQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::runPending() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return batch.size();
}

TaskQueue& mainThreadQueue() {
    static TaskQueue queue;
    return queue;
}

}  // namespace rt
