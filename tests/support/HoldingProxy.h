#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Between a client and a server: every POST is passed on to the server and
// its answer back, except the requests whose path ends in the held path.
// Those are passed on at once (the server acts on them) but their answers
// are held until the proxy ends, as a late answer the client never sees;
// or, without `passHeld`, never passed on at all, as a server that never
// answers.
class HoldingProxy {
public:
    HoldingProxy(const std::string& serverUrl, std::string heldPath, bool passHeld);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    const std::string& url() const { return url_; }
    // How many requests whose path ends in `pathEnd` reached the server.
    int passedOn(const std::string& pathEnd) const;

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    std::string serverHost_;
    int serverPort_ = 0;
    const std::string heldPath_;
    const bool passHeld_;
    httplib::Server proxy_;
    std::string url_;
    mutable std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    std::map<std::string, int> passed_;
    std::thread thread_;
};
