/*
 * Queues POST requests for one worker thread, which performs them in turn and posts callbacks with
 * their responses to the delivery queue. mutex_ guards pending_ and stopping_, and wake_ rouses
 * the worker when either changes. The destructor drops what is still queued and joins the worker.
 */
#include "runtime/Http.h"

#include "runtime/TaskQueue.h"
#include "runtime/ThreadName.h"

namespace rt {

Http::Http(TaskQueue& deliverTo) : Http(deliverTo, Options{}) {}

Http::Http(TaskQueue& deliverTo, Options options) : deliverTo_(deliverTo), options_(options) {
    initialiseTransport();
    worker_ = std::thread([this] {
        nameThisThread("xq-http");
        work();
    });
}

Http::~Http() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

void Http::post(std::string url, std::string body, Callback done) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(url), std::move(body), std::move(done)});
    }
    wake_.notify_one();
}

void Http::work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            request = std::move(pending_.front());
            pending_.pop_front();
        }
        // Runs unlocked: post() must not wait for the network, and abortWhenStopping takes mutex_
        // during the transfer, so holding it here would deadlock.
        HttpResponse response = perform(request);
        {
            // An answer that arrives once shutdown has begun is dropped.
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!request.done) continue;
        deliverTo_.post(
            [done = std::move(request.done), response = std::move(response)] { done(response); });
    }
}

Http& http() {
    static Http instance(mainThreadQueue());
    return instance;
}

}  // namespace rt
