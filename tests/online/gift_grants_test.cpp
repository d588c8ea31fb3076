#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "game/GameManager.h"
#include "online/GiftGrants.h"
#include "online/RapidJsonNode.h"
#include "runtime/Files.h"
#include "runtime/Settings.h"
#include "ui/Language.h"

namespace {

class GiftGrantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(folder_ / "profile.db"));
    }
    void TearDown() override { rt::settings().close(); }

    GameManager& profile = GameManager::shared();
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path folder_;
};

struct GrantCase {
    const char* answer;
    const char* message;
    int32_t hints;
    int32_t takebacks;
    int32_t gold;
};

TEST_F(GiftGrantsTest, AnAcceptedAnswerGrantsAndListsThePositiveAmounts) {
    const GrantCase cases[] = {
        {R"({"code":0,"result":{"info":{"hint_times":2,"takeback_times":0,"golds":100}}})",
         "\n提示次数: 2\n金币数: 100", 2, 0, 100},
        {R"({"code":0,"result":{"info":{"hint_times":1,"takeback_times":4,"golds":7}}})",
         "\n提示次数: 1\n悔棋次数: 4\n金币数: 7", 1, 4, 7},
        {R"({"code":0,"result":{"info":{"takeback_times":3}}})", "\n悔棋次数: 3", 0, 3, 0},
        {R"({"code":0,"result":{"info":{"hint_times":-5,"takeback_times":0,"golds":-100}}})", "", 0,
         0, 0},
        {R"({"code":0,"result":{"info":{"hint_times":"9","takeback_times":1}}})", "\n悔棋次数: 1",
         0, 1, 0},
        // A fraction is no grant of the service: not rounded, not cut.
        {R"({"code":0,"result":{"info":{"golds":100.7,"hint_times":2.0}}})", "\n提示次数: 2", 2, 0,
         0},
        {R"({"code":0,"result":{"info":{"golds":1e2,"takeback_times":-0.5}}})", "\n金币数: 100", 0,
         0, 100},
        {R"({"code":0})", "", 0, 0, 0},
        {R"({"code":0,"result":null})", "", 0, 0, 0},
        {R"({"code":0,"result":{}})", "", 0, 0, 0},
        {R"({"code":0,"result":{"info":null}})", "", 0, 0, 0},
        {R"({"code":0,"result":5})", "", 0, 0, 0},
        {R"({"code":0,"result":{"info":[1,2]}})", "", 0, 0, 0},
        // Beyond what a code grants: refused, not clamped.
        {R"({"code":0,"result":{"info":{"hint_times":2147483648,"golds":1000000}}})",
         "\n金币数: 1000000", 0, 0, 1000000},
        {R"({"code":0,"result":{"info":{"takeback_times":9223372036854775808,"golds":1e308}}})", "",
         0, 0, 0},
        {R"({"code":0,"result":{"info":{"hint_times":1000001,"golds":-1e308}}})", "", 0, 0, 0},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.answer);
        const int32_t hints = profile.getHintRest();
        const int32_t takebacks = profile.getTakebackRest();
        const int32_t gold = profile.getGold();
        const GiftToast toast = applyGiftAnswer(true, RapidJsonNode(c.answer));
        EXPECT_EQ(toast.title, "兑换成功");
        EXPECT_EQ(toast.message, c.message);
        EXPECT_EQ(profile.getHintRest(), hints + c.hints);
        EXPECT_EQ(profile.getTakebackRest(), takebacks + c.takebacks);
        EXPECT_EQ(profile.getGold(), gold + c.gold);
    }
}

TEST_F(GiftGrantsTest, ARefusalShowsTheServersReasonAndGrantsNothing) {
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {R"({"code":3,"msg":"礼包码已使用","result":{"info":{"golds":100}}})", "礼包码已使用"},
        {R"({"code":1})", ""},
        {R"({"code":1,"msg":42})", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const int32_t gold = profile.getGold();
        const GiftToast toast = applyGiftAnswer(false, RapidJsonNode(c.answer));
        EXPECT_EQ(toast.title, "兑换失败");
        EXPECT_EQ(toast.message, c.message);
        EXPECT_EQ(profile.getGold(), gold);
    }
}

TEST_F(GiftGrantsTest, GrantsAddToWhatTheProfileHolds) {
    profile.addGold(2147483647 - 5 - profile.getGold());
    applyGiftAnswer(true, RapidJsonNode(R"({"code":0,"result":{"info":{"golds":100}}})"));
    EXPECT_EQ(profile.getGold(), 2147483647);
}

}  // namespace

namespace {

// The texts of a gift's toast in the language of the pack in use; the
// server writes its reasons in Chinese.
class GiftTextsTest : public GiftGrantsTest {
protected:
    void SetUp() override {
        GiftGrantsTest::SetUp();
        savedRoot_ = rt::files().resourceRoot();
        savedPaths_ = rt::files().searchPaths();
        rt::testing::useBuiltResources();
        Language::shared().load();
    }
    void TearDown() override {
        rt::files().setResourceRoot(savedRoot_);
        rt::files().setSearchPaths(savedPaths_);
        Language::shared().load();  // no pack there: the system's own texts again
        GiftGrantsTest::TearDown();
    }

private:
    std::filesystem::path savedRoot_;
    std::vector<std::string> savedPaths_;
};

struct TextCase {
    const char* language;
    const char* answer;
    const char* title;
    const char* message;
};

TEST_F(GiftTextsTest, AreThePacksAndTheServersReasonOnlyInItsLanguage) {
    const TextCase cases[] = {
        {"en", R"({"code":0,"result":{"info":{"hint_times":2,"takeback_times":1,"golds":100}}})",
         "Redeemed", "\nHints: 2\nTakebacks: 1\nGold: 100"},
        {"en", R"({"code":3,"msg":"礼包码已使用"})", "Not redeemed",
         "This gift code has been used."},
        {"en", R"({"code":7,"msg":"This code has expired"})", "Not redeemed",
         "This code has expired"},
        {"en", R"({"code":9,"msg":"礼包已过期"})", "Not redeemed", "礼包已过期"},
        {"zh", R"({"code":0,"result":{"info":{"golds":5}}})", "兑换成功", "\n金币数: 5"},
        {"zh", R"({"code":3,"msg":"code used"})", "兑换失败", "礼包码已使用"},
        {"zh", R"({"code":2,"msg":"礼包码不存在"})", "兑换失败", "礼包码不存在"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.answer);
        Language::shared().set(c.language);
        const RapidJsonNode answer(c.answer);
        const GiftToast toast = applyGiftAnswer(answer.get<int32_t>("code") == 0, answer);
        EXPECT_EQ(toast.title, c.title);
        EXPECT_EQ(toast.message, c.message);
    }
}

}  // namespace
