#include "HoldingProxy.h"

HoldingProxy::HoldingProxy(const std::string& serverUrl, std::string heldPath, bool passHeld)
    : heldPath_(std::move(heldPath)), passHeld_(passHeld) {
    // "http://127.0.0.1:PORT/"
    const size_t colon = serverUrl.rfind(':');
    serverHost_ = serverUrl.substr(7, colon - 7);
    serverPort_ = std::stoi(serverUrl.substr(colon + 1));
    proxy_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
    const int port = proxy_.bind_to_any_port("127.0.0.1");
    url_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    thread_ = std::thread([this] { proxy_.listen_after_bind(); });
}

HoldingProxy::~HoldingProxy() {
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    proxy_.stop();
    thread_.join();
}

int HoldingProxy::passedOn(const std::string& pathEnd) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& [path, times] : passed_)
        if (path.ends_with(pathEnd)) count += times;
    return count;
}

void HoldingProxy::answer(const httplib::Request& request, httplib::Response& response) {
    const bool held = request.path.ends_with(heldPath_);
    if (!held || passHeld_) {
        httplib::Client server(serverHost_, serverPort_);
        const httplib::Result passed =
            server.Post(request.path, request.body, request.get_header_value("Content-Type"));
        std::lock_guard lock(mutex_);
        ++passed_[request.path];
        if (passed) {
            response.status = passed->status;
            response.set_content(passed->body, "application/json");
        } else {
            response.status = 502;
        }
    }
    if (!held) return;
    std::unique_lock lock(mutex_);
    ending_.wait(lock, [this] { return ended_; });
}
