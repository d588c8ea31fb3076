#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AnswerWait.h"
#include "GiftServerProcess.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "TestPaths.h"
#include "game/GameManager.h"
#include "online/GiftRedemptions.h"
#include "online/OnlineConnector.h"
#include "online/UserGifts.h"
#include "runtime/ActionManager.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Files.h"
#include "runtime/ResourcePath.h"
#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "ui/Language.h"
#include "ui/LayerExt.h"
#include "ui/SmartScene.h"
#include "ui/Text.h"
#include "ui/ToastLayer.h"

using rt::testing::LogCapture;

namespace {

// The dialog on a scene of its own, its layouts from the fixture folder,
// a fresh profile and the gift server behind the process-wide connector.
class UserGiftsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = rt::files().resourceRoot();
        savedPaths_ = rt::files().searchPaths();
        rt::files().setResourceRoot(testPaths::onlineFixtures());
        rt::files().setSearchPaths({""});
        rt::setResourceResolver(
            [](std::string_view name) { return rt::files().fullPathFor(name); });

        profileFolder_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(profileFolder_ / "profile.db"));
        ASSERT_FALSE(server.url().empty());
        // The host's player signs in at launch, as in the game.
        OnlineConnector& connector = OnlineConnector::shared();
        connector.setBaseUrl(server.url());
        LogCapture log;
        connector.login("player-1", "棋手", "apple");
        ASSERT_TRUE(runMainThreadUntil([&] { return answered(log); }));
        ASSERT_NE(connector.serverUserId(), -1);

        menu = LayerExt::create();
        scene = SmartScene::create(menu.get());
        scene->onEnter();
    }

    void TearDown() override {
        scene->onExit();
        rt::director().eventDispatcher().removeAllListeners();
        rt::settings().close();
        rt::files().setResourceRoot(savedRoot_);
        rt::files().setSearchPaths(savedPaths_);
    }

    static void advance(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            rt::scheduler().update(1.0f / 60);
            rt::actionManager().update(1.0f / 60);
        }
    }

    IntrusivePtr<UserGifts> open() {
        IntrusivePtr<UserGifts> dialog = UserGifts::create();
        if (dialog) scene->pushLayer(dialog.get(), true);
        return dialog;
    }

    // The toast on top of the scene, or null.
    ToastLayer* toast() const {
        return scene->layers().empty() ? nullptr
                                       : dynamic_cast<ToastLayer*>(scene->layers().back().get());
    }
    static std::string textAt(ToastLayer* layer, const std::string& path) {
        auto* text = dynamic_cast<Text*>(layer->getChildByPath(path));
        return text ? text->string() : "<no text at " + path + ">";
    }

    static bool answered(const LogCapture& log) {
        for (const std::string& line : log.lines())
            if (line.starts_with("r: ")) return true;
        return false;
    }

    static void press(UserGifts& dialog, const std::string& description) {
        ButtonCallback callback = dialog.get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        callback(nullptr);
    }

    GiftServerProcess server;
    IntrusivePtr<LayerExt> menu;
    IntrusivePtr<SmartScene> scene;
    GameManager& profile = GameManager::shared();

private:
    std::filesystem::path savedRoot_;
    std::vector<std::string> savedPaths_;
    rt::testing::ScratchFolder scratch_;

protected:
    std::filesystem::path profileFolder_;
};

TEST_F(UserGiftsTest, OpensWithTheKeyboardOnTheCodeField) {
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    rt::TextField* field = dialog->inputField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->placeholder(), "输入礼包码");
    EXPECT_EQ(rt::TextField::attached(), field);
    EXPECT_EQ(field->fontSize(), 30);
    EXPECT_EQ(field->textColor(), (rt::Color4B{255, 255, 255, 255}));  // the placeholder shows
    EXPECT_TRUE(dialog->awards().empty());

    field->detachWithIME();
    EXPECT_EQ(field->fontSize(), 24);
    EXPECT_EQ(field->textColor(), (rt::Color4B{166, 166, 166, 255}));
    field->setText("CODE");
    EXPECT_EQ(field->textColor(), (rt::Color4B{255, 165, 0, 255}));

    // A touch anywhere on the dialog opens the keyboard again.
    const rt::Vec2 point{320, 480};
    rt::director().eventDispatcher().dispatchTouch(rt::TouchPhase::Began, point, 1);
    rt::director().eventDispatcher().dispatchTouch(rt::TouchPhase::Ended, point, 1);
    EXPECT_EQ(rt::TextField::attached(), field);
    EXPECT_EQ(field->textColor(), (rt::Color4B{0, 0, 0, 255}));
}

TEST_F(UserGiftsTest, AMissingLayoutShowsNothing) {
    rt::files().setResourceRoot(std::filesystem::temp_directory_path());
    EXPECT_FALSE(UserGifts::create());
}

TEST_F(UserGiftsTest, AnEmptyCodeIsRefusedWithoutARequest) {
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    LogCapture log;
    press(*dialog, "cb_get_gift");
    ASSERT_TRUE(toast());
    EXPECT_EQ(textAt(toast(), "title"), "兑换失败");
    EXPECT_EQ(textAt(toast(), "description"), "字符串不能为空");
    for (const std::string& line : log.lines())
        EXPECT_FALSE(line.starts_with("post data :")) << line;
}

TEST_F(UserGiftsTest, AGrantedCodeAddsToTheProfileAndListsTheGrants) {
    ASSERT_EQ(server.addCode("NEW-YEAR", 2, 0, 100), 0);
    const int32_t hints = profile.getHintRest();
    const int32_t takebacks = profile.getTakebackRest();
    const int32_t gold = profile.getGold();
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    dialog->inputField()->setText("NEW-YEAR");
    press(*dialog, "cb_get_gift");
    ASSERT_FALSE(scene->layers().empty());
    IntrusivePtr<rt::Layer> spinner = scene->layers().back();
    EXPECT_NE(spinner.get(), dialog.get());

    ASSERT_TRUE(runMainThreadUntil([&] { return toast() != nullptr; }));
    EXPECT_FALSE(spinner->parent()) << "the answer ends the spinner";
    EXPECT_EQ(textAt(toast(), "title"), "兑换成功");
    EXPECT_EQ(textAt(toast(), "description"), "\n提示次数: 2\n金币数: 100");
    EXPECT_EQ(profile.getHintRest(), hints + 2);
    EXPECT_EQ(profile.getTakebackRest(), takebacks);
    EXPECT_EQ(profile.getGold(), gold + 100);
    EXPECT_TRUE(dialog->parent()) << "the dialog stays open for another code";
    EXPECT_EQ(dialog->inputField()->text(), "") << "ready for the next code";
}

TEST_F(UserGiftsTest, TheSpinnerLeavesAfterASecondWithoutAnAnswer) {
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    dialog->inputField()->setText("ANY");
    press(*dialog, "cb_get_gift");
    IntrusivePtr<rt::Layer> spinner = scene->layers().back();
    ASSERT_NE(spinner.get(), dialog.get());
    EXPECT_FALSE(dialog->isRunning()) << "the spinner takes the touches";
    EXPECT_EQ(rt::TextField::attached(), nullptr);
    EXPECT_EQ(dialog->inputField()->fontSize(), 24) << "the keyboard closed, so the field rests";
    advance(0.9f);
    EXPECT_TRUE(spinner->parent());
    advance(0.2f);
    EXPECT_FALSE(spinner->parent());
    EXPECT_TRUE(dialog->isRunning());

    ASSERT_TRUE(runMainThreadUntil([&] { return toast() != nullptr; }));
    EXPECT_EQ(textAt(toast(), "title"), "兑换失败");
    EXPECT_EQ(textAt(toast(), "description"), "礼包码不存在");
}

// The server booked the code before it answered: the grant is the
// profile's whether or not its dialog is still there to show it.
TEST_F(UserGiftsTest, ClosingBeforeTheAnswerStillGrantsOnceWithoutAToast) {
    ASSERT_EQ(server.addCode("LATE", 5, 5, 500), 0);
    const int32_t gold = profile.getGold();
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    dialog->inputField()->setText("LATE");
    LogCapture log;
    press(*dialog, "cb_get_gift");
    advance(1.1f);  // the spinner leaves; the answer waits in the queue
    press(*dialog, "cb_close");
    EXPECT_FALSE(dialog->parent());
    dialog = nullptr;
    ASSERT_TRUE(runMainThreadUntil([&] { return answered(log); }));
    EXPECT_EQ(profile.getGold(), gold + 500);
    EXPECT_FALSE(toast());
    EXPECT_TRUE(GiftRedemptions::shared().pending().empty());
}

// The first dialog's answer arrives after it closed and a second dialog
// sent its own code: each is granted once, and only the second is shown.
TEST_F(UserGiftsTest, EachAnswerIsGrantedOnceAndShownByTheDialogThatSentIt) {
    ASSERT_EQ(server.addCode("FIRST", 0, 0, 300), 0);
    ASSERT_EQ(server.addCode("SECOND", 0, 0, 40), 0);
    const int32_t gold = profile.getGold();
    LogCapture log;
    IntrusivePtr<UserGifts> first = open();
    ASSERT_TRUE(first);
    first->inputField()->setText("FIRST");
    press(*first, "cb_get_gift");
    advance(1.1f);
    press(*first, "cb_close");  // still held here, closed all the same
    IntrusivePtr<UserGifts> second = open();
    second->inputField()->setText("SECOND");
    press(*second, "cb_get_gift");
    ASSERT_TRUE(runMainThreadUntil([&] { return log.countContaining("r: ") >= 2; }));
    EXPECT_EQ(profile.getGold(), gold + 340);
    ASSERT_TRUE(toast());
    EXPECT_EQ(textAt(toast(), "description"), "\n金币数: 40");
}

// No answer at all (the server unreachable): the code stays with the
// profile and is asked for again when the dialog opens next.
TEST_F(UserGiftsTest, ACodeWithoutAnAnswerIsAskedForAgainAndGrantedOnce) {
    ASSERT_EQ(server.addCode("AGAIN", 0, 0, 70), 0);
    const int32_t gold = profile.getGold();
    OnlineConnector& connector = OnlineConnector::shared();
    connector.setBaseUrl(deadServerUrl());
    LogCapture log;
    IntrusivePtr<UserGifts> dialog = open();
    dialog->inputField()->setText("AGAIN");
    press(*dialog, "cb_get_gift");
    ASSERT_TRUE(runMainThreadUntil([&] { return toast() != nullptr; }));
    EXPECT_EQ(textAt(toast(), "title"), "兑换失败");
    EXPECT_EQ(textAt(toast(), "description"), "无法连接服务器。礼包码已保留，稍后会再次兑换。");
    ASSERT_EQ(GiftRedemptions::shared().pending().size(), 1u);
    EXPECT_EQ(profile.getGold(), gold);
    dialog->removeFromParent();
    toast()->removeFromParent();

    connector.setBaseUrl(server.url());
    for (int opening = 0; opening < 2; ++opening) {
        IntrusivePtr<UserGifts> again = open();
        ASSERT_TRUE(runMainThreadUntil([&] { return log.countContaining("r: ") >= 2; }));
        again->removeFromParent();
    }
    EXPECT_EQ(profile.getGold(), gold + 70);
    EXPECT_TRUE(GiftRedemptions::shared().pending().empty());
    EXPECT_EQ(log.countContaining("is asked for again"), 1u) << "settled, it is not sent again";
}

TEST_F(UserGiftsTest, NoCodeIsSentWhileTheProfileCannotBeSaved) {
    ASSERT_EQ(server.addCode("UNSAVED", 0, 0, 90), 0);
    const int32_t gold = profile.getGold();
    IntrusivePtr<UserGifts> dialog = open();
    dialog->inputField()->setText("UNSAVED");
    std::filesystem::remove(profileFolder_ / "profile.db");
    LogCapture log;
    press(*dialog, "cb_get_gift");
    ASSERT_TRUE(toast());
    EXPECT_EQ(textAt(toast(), "description"), "进度暂时无法保存，恢复之前不能兑换礼包码。");
    EXPECT_EQ(log.countContaining("post data"), 0u);
    EXPECT_EQ(profile.getGold(), gold);
    EXPECT_TRUE(GiftRedemptions::shared().pending().empty());
}

TEST_F(UserGiftsTest, OnlyItsOwnDescriptionsHaveCallbacks) {
    IntrusivePtr<UserGifts> dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->get_callback_by_description("close"));
    EXPECT_FALSE(dialog->get_callback_by_description("runevent:appearance"));
    // The scene may hold the only reference when the player closes it.
    const ButtonCallback close = dialog->get_callback_by_description("cb_close");
    ASSERT_TRUE(close);
    const size_t before = scene->layers().size();
    dialog = nullptr;
    close(nullptr);
    EXPECT_EQ(scene->layers().size(), before - 1);
}

}  // namespace
