#pragma once

#include <functional>
#include <map>

// Callbacks filed under keys chosen by their owners, told in key order. A
// callback may add or remove observers while it is told.
template <class... Args>
class Observers {
public:
    using Callback = std::function<void(Args...)>;

    // Replaces a callback already filed under `key`.
    void add(int key, Callback callback) { callbacks_[key] = std::move(callback); }
    void remove(int key) { callbacks_.erase(key); }
    bool contains(int key) const { return callbacks_.contains(key); }

    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool isSuspended() const { return suspended_; }

    void notify(Args... args) const {
        if (suspended_) return;
        const auto snapshot = callbacks_;
        for (const auto& [key, callback] : snapshot)
            if (callbacks_.contains(key)) callback(args...);
    }

private:
    bool suspended_ = false;
    std::map<int, Callback> callbacks_;
};
