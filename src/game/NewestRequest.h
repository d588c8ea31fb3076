#pragma once

// The hand-over between the main thread and a worker thread that serves
// only the newest request: one put in replaces one not yet taken, and the
// one in hand is told to stop through a flag its search looks at. Every
// request announces an expected task on the main thread's queue (the
// worker's first answer to it); a request dropped before the worker took it
// takes its announcement back.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "runtime/TaskQueue.h"

template <class Request>
class NewestRequest {
public:
    // Main thread: `request` replaces one not yet taken; the one in hand
    // stops.
    void put(Request request) {
        rt::mainThreadQueue().expect();
        {
            std::lock_guard lock(mutex_);
            dropPending();
            pending_ = std::move(request);
            stop_ = true;
        }
        wake_.notify_all();
    }
    // Main thread: a request not yet taken is dropped, the one in hand stops.
    void stop() {
        std::lock_guard lock(mutex_);
        dropPending();
        stop_ = true;
    }
    // Main thread, before the worker is joined: next() gives none from now on.
    void quit() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            dropPending();
            stop_ = true;
        }
        wake_.notify_all();
    }

    // Worker thread: waits for the next request; none once quit.
    std::optional<Request> next() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
        if (quit_) return std::nullopt;
        std::optional<Request> taken = std::exchange(pending_, std::nullopt);
        stop_ = false;
        return taken;
    }
    // Set while the request in hand is to stop; its search looks at it.
    const std::atomic<bool>* stopFlag() const { return &stop_; }

private:
    void dropPending() {
        if (!pending_) return;
        pending_.reset();
        rt::mainThreadQueue().dropExpected();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;
    bool quit_ = false;
    std::atomic<bool> stop_{false};
};
