#include "runtime/SystemUi.h"

#include <mutex>
#include <utility>

#include "runtime/Log.h"

namespace rt {
namespace {

std::mutex& uiMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<SystemUi>& installed() {
    static std::shared_ptr<SystemUi> ui = std::make_shared<LoggingSystemUi>();
    return ui;
}

// A copy, so that a message box held open on one thread does not block
// another thread from installing a new interface.
std::shared_ptr<SystemUi> current() {
    std::lock_guard lock(uiMutex());
    return installed();
}

}  // namespace

bool SystemUi::copyText(const std::string& text) {
    log("clipboard: %zu bytes (no clipboard here; not copied)", text.size());
    return false;
}

void LoggingSystemUi::showMessage(const std::string& title, const std::string& message) {
    log("message box: [%s] %s", title.c_str(), message.c_str());
}

int LoggingSystemUi::choose(const std::string& title, const std::string& message,
                            const std::vector<std::string>&) {
    log("choice: [%s] %s (nobody to ask)", title.c_str(), message.c_str());
    return -1;
}

bool LoggingSystemUi::openUrl(const std::string& url) {
    log("open url: %s (no browser here; not opened)", url.c_str());
    return false;
}

std::optional<std::string> SystemUi::pasteText() {
    log("clipboard: no clipboard here; nothing to paste");
    return std::nullopt;
}

void SystemUi::readClipboard(ClipboardReply reply) {
    reply({pasteText(), false});
}

bool SystemUi::chooseFile() {
    return false;
}

void setSystemUi(std::shared_ptr<SystemUi> ui) {
    std::lock_guard lock(uiMutex());
    installed() = ui ? std::move(ui) : std::make_shared<LoggingSystemUi>();
}

std::shared_ptr<SystemUi> systemUi() {
    return current();
}

void messageBox(const std::string& message, const std::string& title) {
    current()->showMessage(title, message);
}

int choose(const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons) {
    if (buttons.empty()) return -1;
    return current()->choose(title, message, buttons);
}

bool openUrl(const std::string& url) {
    return current()->openUrl(url);
}

bool copyToClipboard(const std::string& text) {
    return current()->copyText(text);
}

std::optional<std::string> textFromClipboard() {
    return current()->pasteText();
}

void readClipboard(ClipboardReply reply) {
    current()->readClipboard(std::move(reply));
}

bool chooseFile() {
    return current()->chooseFile();
}

}  // namespace rt
