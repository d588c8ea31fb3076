#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Work handed to the main thread. Any thread may post; only the main thread
// runs, once per frame, so that every callback the game sees arrives there.
//
// A task can be expected: the main thread announces it before handing work
// to another thread, which then posts it with postExpected (or the main
// thread drops the announcement). A headless frame first waits for every
// expected task, so the frame on which an answer arrives never depends on
// how fast the other thread ran; a script can hold expected tasks back to
// look at the frames in between.
class TaskQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Called (on the posting thread) after each post: a frame loop that
    // sleeps while nothing changes wakes up for the task.
    void setWakeUp(std::function<void()> wakeUp);

    // Runs the tasks posted before this call, in posting order, except held
    // expected ones; tasks they post wait for the next run. Returns how many
    // ran.
    size_t runPending();

    void expect();
    void postExpected(Task task);
    // The announced task will never come.
    void dropExpected();
    // Blocks until every expected task has been posted; returns at once
    // while they are held.
    void awaitExpected();
    // While held, expected tasks are kept, not run, and nothing waits for them.
    void holdExpected(bool held);

private:
    struct Entry {
        Task task;
        bool expected = false;
    };

    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Entry> tasks_;
    int outstanding_ = 0;
    bool held_ = false;
    std::function<void()> wakeUp_;
};

// The process-wide queue drained by the frame loop.
TaskQueue& mainThreadQueue();

}  // namespace rt
