#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt::testing {

// A minimal HTTP/1.1 server on 127.0.0.1 for client tests: answers each
// connection with the next scripted reply (or holds it open without a word)
// and keeps every request it read.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // accept, read, never answer
    };
    static Reply silence() { return {0, "", true}; }

    struct Received {
        std::string method;
        std::string target;
        std::string headers;  // lower-cased
        std::string body;
    };

    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }

    void queue(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
    }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    // Waits for `fd` to be readable, giving up when the server stops.
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!stopping_) {
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve() {
        while (readable(listener_)) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            handle(client);
            close(client);
        }
    }

    void handle(int client) {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        char buffer[65536];
        while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + wanted) {
            if (!readable(client)) return;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, n);
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != data.npos)
                wanted = contentLength(lower(data.substr(0, headerEnd)));
        }
        Received request;
        const std::string head = data.substr(0, headerEnd);
        const size_t space = head.find(' ');
        request.method = head.substr(0, space);
        request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        request.headers = lower(head);
        request.body = data.substr(headerEnd + 4, wanted);

        Reply reply;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(request));
            if (!replies_.empty()) {
                reply = std::move(replies_.front());
                replies_.pop_front();
            }
        }
        if (reply.silent) {
            while (readable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                   " Answer\r\nContent-Type: application/json\r\n"
                                   "Content-Length: " +
                                   std::to_string(reply.body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + reply.body;
        for (size_t sent = 0; sent < answer.size();) {
            const ssize_t n =
                send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += n;
        }
    }

    static std::string lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static size_t contentLength(const std::string& headers) {
        const size_t at = headers.find("content-length:");
        return at == std::string::npos ? 0 : std::strtoul(headers.c_str() + at + 15, nullptr, 10);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::deque<Reply> replies_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace rt::testing
