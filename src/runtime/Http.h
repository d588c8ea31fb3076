#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace rt {

class TaskQueue;

// What came back for one request. `succeeded` means the exchange completed
// with a 2xx status; a transport failure (no connection, a TLS problem, the
// time-out) has status 0, an empty body and the reason in `error`.
struct HttpResponse {
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
};

// Asynchronous HTTP client. Requests are sent one after another on a worker
// thread of the client's own and their answers are delivered, in the order
// sent, on the main thread through its task queue. Certificates and host
// names are always verified; only http and https addresses are used.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    struct Options {
        // For the whole exchange, connection included.
        std::chrono::milliseconds timeout{15000};
        std::chrono::milliseconds connectTimeout{10000};
    };

    explicit Http(TaskQueue& deliverTo);
    Http(TaskQueue& deliverTo, Options options);
    // Requests not yet answered are abandoned: their callbacks never run.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // POSTs `body` as application/x-www-form-urlencoded to `url`. Safe from
    // any thread; `done` runs on the thread that drains the task queue.
    void post(std::string url, std::string body, Callback done);

private:
    struct Request {
        std::string url;
        std::string body;
        Callback done;
    };

    // The transport, one per platform (HttpCurl.cpp, WebFetch.cpp): set-up
    // before the first worker starts, and one blocking exchange on it.
    static void initialiseTransport();
    void work();
    HttpResponse perform(const Request& request) const;
    static int abortWhenStopping(void* self, long long, long long, long long, long long);

    TaskQueue& deliverTo_;
    const Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> pending_;
    bool stopping_ = false;
    std::thread worker_;
};

// The process-wide client, delivering on rt::mainThreadQueue().
Http& http();

}  // namespace rt
