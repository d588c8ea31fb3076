#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "runtime/SystemUi.h"

// Records message boxes, choices and opened addresses while it is installed.
class RecordingSystemUi : public rt::SystemUi {
public:
    static std::shared_ptr<RecordingSystemUi> install() {
        auto ui = std::make_shared<RecordingSystemUi>();
        rt::setSystemUi(ui);
        return ui;
    }
    ~RecordingSystemUi() override = default;

    void showMessage(const std::string& title, const std::string& message) override {
        std::lock_guard lock(mutex_);
        messages_.emplace_back(message, title);
    }
    int choose(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons) override {
        std::lock_guard lock(mutex_);
        choices_.push_back({title, message, buttons});
        return pick_;
    }
    bool openUrl(const std::string& url) override {
        std::lock_guard lock(mutex_);
        urls_.push_back(url);
        return true;
    }

    // Message and title of each box, in order.
    std::vector<std::pair<std::string, std::string>> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    struct Choice {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    // The button every later choice picks (-1: the dialog cannot be shown).
    void pick(int index) {
        std::lock_guard lock(mutex_);
        pick_ = index;
    }
    std::vector<Choice> choices() const {
        std::lock_guard lock(mutex_);
        return choices_;
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(mutex_);
        return urls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> messages_;
    std::vector<std::string> urls_;
    std::vector<Choice> choices_;
    int pick_ = -1;
};

// Puts the logging interface back at the end of a test.
struct SystemUiScope {
    std::shared_ptr<RecordingSystemUi> ui = RecordingSystemUi::install();
    ~SystemUiScope() { rt::setSystemUi(nullptr); }
};
