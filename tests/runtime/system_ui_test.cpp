#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "runtime/HeadlessSystemUi.h"
#include "runtime/SystemUi.h"

namespace rt {
namespace {

class RecordingUi final : public SystemUi {
public:
    void showMessage(const std::string& title, const std::string& message) override {
        messages.push_back(title + "|" + message);
    }
    int choose(const std::string& title, const std::string&,
               const std::vector<std::string>& buttons) override {
        messages.push_back(title + "?");
        return int(buttons.size()) - 1;
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }

    std::vector<std::string> messages;
    std::vector<std::string> urls;
};

class SystemUiTest : public ::testing::Test {
protected:
    ~SystemUiTest() override { setSystemUi(nullptr); }
};

TEST_F(SystemUiTest, WithoutABackendCallsAreLoggedAndNothingOpens) {
    testing::LogCapture log;
    messageBox("No ads available. Please try again later.", "");
    EXPECT_FALSE(openUrl("https://example.org/notice"));
    EXPECT_EQ(log.countContaining("message box: [] No ads available. Please try again later."), 1u);
    EXPECT_EQ(log.countContaining("open url: https://example.org/notice"), 1u);
}

TEST_F(SystemUiTest, AChoiceNeedsButtonsAndSomebodyToAsk) {
    testing::LogCapture log;
    EXPECT_EQ(choose("Quit", "Quit the game?", {"Quit", "Stay"}), -1);
    EXPECT_EQ(log.countContaining("choice: [Quit] Quit the game? (nobody to ask)"), 1u);
    auto ui = std::make_shared<RecordingUi>();
    setSystemUi(ui);
    EXPECT_EQ(choose("Quit", "Quit the game?", {"Quit", "Stay"}), 1);
    EXPECT_EQ(choose("Quit", "Quit the game?", {}), -1) << "nothing to pick";
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Quit?"});
}

TEST_F(SystemUiTest, InstalledBackendReceivesCallsUntilRemoved) {
    auto ui = std::make_shared<RecordingUi>();
    setSystemUi(ui);
    messageBox("text", "title");
    EXPECT_TRUE(openUrl("file:///pages/privacy.html"));
    EXPECT_EQ(ui->messages, std::vector<std::string>{"title|text"});
    EXPECT_EQ(ui->urls, std::vector<std::string>{"file:///pages/privacy.html"});

    setSystemUi(nullptr);
    testing::LogCapture log;
    EXPECT_FALSE(openUrl("https://example.org"));
    EXPECT_EQ(ui->urls.size(), 1u);
    EXPECT_EQ(log.countContaining("open url"), 1u);
}

TEST_F(SystemUiTest, PastingWithoutAClipboardGivesNothingAndSaysSo) {
    testing::LogCapture log;
    EXPECT_FALSE(textFromClipboard());
    EXPECT_FALSE(copyToClipboard("1. h2e2"));
    EXPECT_EQ(log.countContaining("nothing to paste"), 1u);
}

// The headless stand-in: what a test puts there is pasted, what the game
// copies replaces it, and its other calls are logged as without any.
TEST_F(SystemUiTest, HeadlessClipboardKeepsTheLastTextInMemory) {
    auto ui = std::make_shared<HeadlessSystemUi>();
    setSystemUi(ui);
    EXPECT_FALSE(textFromClipboard()) << "empty until something is put there";
    ui->setClipboardText("1. 炮二平五 马8进7");
    EXPECT_EQ(textFromClipboard(), "1. 炮二平五 马8进7");
    EXPECT_EQ(textFromClipboard(), "1. 炮二平五 马8进7") << "pasting leaves the text there";
    EXPECT_TRUE(copyToClipboard("[Event \"x\"]\n1. h2e2 *"));
    EXPECT_EQ(textFromClipboard(), "[Event \"x\"]\n1. h2e2 *");
    ui->setClipboardText(std::nullopt);
    EXPECT_FALSE(textFromClipboard());
    testing::LogCapture log;
    EXPECT_FALSE(openUrl("https://example.org"));
    EXPECT_EQ(log.countContaining("open url: https://example.org"), 1u);
}

// A message box raised on a host thread may still be open when the backend
// is replaced; the call in progress keeps the interface it started on.
class BlockingUi final : public SystemUi {
public:
    void showMessage(const std::string&, const std::string&) override {
        entered = true;
        while (!release) std::this_thread::yield();
    }
    int choose(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return 0;
    }
    bool openUrl(const std::string&) override { return true; }

    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
};

TEST_F(SystemUiTest, ReplacingTheBackendDoesNotWaitForAnOpenMessageBox) {
    auto blocking = std::make_shared<BlockingUi>();
    setSystemUi(blocking);
    std::thread host([] { messageBox("from the host", ""); });
    while (!blocking->entered) std::this_thread::yield();

    auto next = std::make_shared<RecordingUi>();
    setSystemUi(next);
    messageBox("after", "t");
    EXPECT_EQ(next->messages, std::vector<std::string>{"t|after"});

    // The open box outlives its replacement until it is closed.
    std::weak_ptr<SystemUi> old = blocking;
    BlockingUi* raw = blocking.get();
    blocking.reset();
    EXPECT_FALSE(old.expired());
    raw->release = true;
    host.join();
    EXPECT_TRUE(old.expired());
}

}  // namespace
}  // namespace rt
