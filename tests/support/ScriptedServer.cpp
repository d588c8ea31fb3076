#include "ScriptedServer.h"

ScriptedServer::ScriptedServer(Answer answer) : answer_(std::move(answer)) {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answerRequest(request, response);
    });
    const int port = server_.bind_to_any_port("127.0.0.1");
    url_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
}

bool ScriptedServer::reached() const {
    std::lock_guard lock(mutex_);
    return reached_;
}

void ScriptedServer::answerRequest(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    reached_ = true;
    if (answer_.loginBody && request.path.ends_with("user/login")) {
        response.set_content(*answer_.loginBody, "application/json");
        return;
    }
    if (answer_.hold) released_.wait(lock, [this] { return ending_; });
    response.status = answer_.status;
    response.set_content(answer_.body, "application/json");
}
