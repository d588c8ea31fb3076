#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Work handed to the main thread. Any thread may post; only the main thread
// runs, once per frame, so that every callback the game sees arrives there.
class TaskQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);

    // Runs the tasks posted before this call, in posting order; tasks they
    // post wait for the next run. Returns how many ran.
    size_t runPending();

private:
    std::mutex mutex_;
    std::vector<Task> tasks_;
};

// The process-wide queue drained by the frame loop.
TaskQueue& mainThreadQueue();

}  // namespace rt
