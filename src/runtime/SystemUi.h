#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// What reading the clipboard found: its text, none (no clipboard, or no
// text on it), or a system that would not let it be read.
struct ClipboardRead {
    std::optional<std::string> text;
    bool refused = false;
};
using ClipboardReply = std::function<void(ClipboardRead)>;

// The system's own user interface that the game borrows: a modal message
// box, a modal choice between a few buttons, the browser, the clipboard and
// a file picker. The desktop backend installs one on the window system;
// until then (headless runs, tests) each call is only logged.
class SystemUi {
public:
    virtual ~SystemUi() = default;

    // Shows `message` under `title` (which may be empty) and returns when
    // the player has closed it. May be called from any thread.
    virtual void showMessage(const std::string& title, const std::string& message) = 0;
    // Asks the player to pick one of `buttons` (the first is the Return
    // default, the last the Escape one) and returns its index once picked;
    // -1 when no dialog could be shown. May be called from any thread.
    virtual int choose(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons) = 0;
    // True when the address was handed to the system's browser.
    virtual bool openUrl(const std::string& url) = 0;
    // True when the text is on the system's clipboard; without one the
    // text is only logged.
    virtual bool copyText(const std::string& text);
    // The clipboard's text; none without a clipboard or when it holds no
    // text.
    virtual std::optional<std::string> pasteText();
    // Hands the clipboard's text to `reply` on the main thread: at once
    // where the clipboard answers at once (pasteText), later where the
    // system first asks the player (the browser), and not at all when a
    // later read replaces this one before the answer came.
    virtual void readClipboard(ClipboardReply reply);
    // Opens the system's own file picker; the file chosen comes in as a
    // dropped one (dropFile). False where there is none: there files are
    // dropped on the window.
    virtual bool chooseFile();
};

// What is installed until a backend installs its own: every call logged,
// no dialog shown, no browser opened, no clipboard.
class LoggingSystemUi : public SystemUi {
public:
    void showMessage(const std::string& title, const std::string& message) override;
    int choose(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons) override;
    bool openUrl(const std::string& url) override;
};

// Installs `ui` for every later call; null goes back to logging only.
void setSystemUi(std::shared_ptr<SystemUi> ui);
// The interface installed now.
std::shared_ptr<SystemUi> systemUi();

void messageBox(const std::string& message, const std::string& title);
// The index of the button picked, -1 when nobody could be asked.
int choose(const std::string& title, const std::string& message,
           const std::vector<std::string>& buttons);
bool openUrl(const std::string& url);
bool copyToClipboard(const std::string& text);
std::optional<std::string> textFromClipboard();
void readClipboard(ClipboardReply reply);
// False where files come in only by being dropped on the window.
bool chooseFile();

}  // namespace rt
