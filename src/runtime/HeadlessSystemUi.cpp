#include "runtime/HeadlessSystemUi.h"

#include <utility>

namespace rt {

bool HeadlessSystemUi::copyText(const std::string& text) {
    setClipboardText(text);
    return true;
}

std::optional<std::string> HeadlessSystemUi::pasteText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void HeadlessSystemUi::setClipboardText(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    clipboard_ = std::move(text);
}

}  // namespace rt
