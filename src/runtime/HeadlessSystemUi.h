#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "runtime/SystemUi.h"

namespace rt {

// The system interface of a run without a window system: calls are logged
// as without any, but the clipboard is kept in memory, so a script or a
// test can put a text there for the game to paste and read back what the
// game copied.
class HeadlessSystemUi final : public LoggingSystemUi {
public:
    bool copyText(const std::string& text) override;
    std::optional<std::string> pasteText() override;
    // Empties the clipboard with none.
    void setClipboardText(std::optional<std::string> text);

private:
    std::mutex mutex_;
    std::optional<std::string> clipboard_;
};

}  // namespace rt
