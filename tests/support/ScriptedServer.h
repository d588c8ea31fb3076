#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A server inside the test process that answers every POST as the test
// scripts it: a fixed status and body, or no answer until the server ends
// (for clients that must give up first).
class ScriptedServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool hold = false;
        // When set, logins get this body at once instead: a server that
        // signs players in and answers their codes as scripted.
        std::optional<std::string> loginBody = {};
    };

    explicit ScriptedServer(Answer answer);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    const std::string& url() const { return url_; }
    // Whether a request has reached the server.
    bool reached() const;

private:
    void answerRequest(const httplib::Request& request, httplib::Response& response);

    const Answer answer_;
    httplib::Server server_;
    std::string url_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool reached_ = false;
    bool ending_ = false;
    std::thread thread_;
};
