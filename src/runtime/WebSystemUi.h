#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/SystemUi.h"

namespace rt {

// The page's part of the system's interface: the clipboard is read through
// the browser, which may ask the player first and answers later
// (xq_clipboard_read), and files come from the page's own file picker
// (xq_file_chosen), since a phone has no window to drop one on. The rest
// is the window system's, `inner`.
class WebSystemUi final : public SystemUi {
public:
    explicit WebSystemUi(std::shared_ptr<SystemUi> inner) : inner_(std::move(inner)) {}

    void showMessage(const std::string& title, const std::string& message) override {
        inner_->showMessage(title, message);
    }
    int choose(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons) override {
        return inner_->choose(title, message, buttons);
    }
    bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
    bool copyText(const std::string& text) override { return inner_->copyText(text); }
    std::optional<std::string> pasteText() override { return inner_->pasteText(); }
    void readClipboard(ClipboardReply reply) override;
    bool chooseFile() override;

private:
    std::shared_ptr<SystemUi> inner_;
};

}  // namespace rt
