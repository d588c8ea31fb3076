#include <chrono>
#include <future>

#include "ScreensTestSupport.h"
#include "platform/PurchaseConfirmBox.h"
#include "screens/MapGS.h"
#include "ui/PurchaseQuestion.h"

namespace {

class PurchaseQuestionTest : public ScreensTest {
protected:
    // The store asks on a thread of its own and waits; the frames that show
    // the question and take the answer run here.
    std::future<std::string> ask() {
        return std::async(std::launch::async, [] {
            return platform::askToConfirmPurchase({"gold1", 6.0f, "¥6", "500", "CNY"});
        });
    }
    void waitForQuestion() {
        for (int i = 0; i < 50 && !top<PurchaseQuestion>(); ++i) wait(0.1);
        ASSERT_NE(top<PurchaseQuestion>(), nullptr);
        wait(0.6);  // it has dropped in
    }
    std::string answerOf(std::future<std::string>& answer) {
        for (int i = 0;
             i < 50 && answer.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready;
             ++i)
            wait(0.1);
        return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                   ? answer.get()
                   : "<no answer>";
    }
};

TEST_F(PurchaseQuestionTest, NamesThePackAndEachWayOfClosingGivesItsAnswer) {
    run(MapGS::scene());
    const std::pair<const char*, const char*> cases[] = {{"menu/buy", "ok"},
                                                         {"menu/payment_fails", "failed"},
                                                         {"menu/cancel", "canceled"},
                                                         {"back key", "canceled"}};
    for (auto [way, expected] : cases) {
        std::future<std::string> answer = ask();
        waitForQuestion();
        EXPECT_EQ(labelText("pack"), "500金币 ¥6");
        if (std::string(way) == "back key")
            backend->back();
        else
            press(way);
        EXPECT_EQ(answerOf(answer), expected) << way;
        wait(0.5);
        EXPECT_EQ(top<PurchaseQuestion>(), nullptr) << way << " closes it";
    }
}

TEST_F(PurchaseQuestionTest, AScreenChangeUnderTheQuestionCancels) {
    run(MapGS::scene());
    std::future<std::string> answer = ask();
    waitForQuestion();
    rt::director().replaceScene(MapGS::scene());
    EXPECT_EQ(answerOf(answer), "canceled");
}

TEST_F(PurchaseQuestionTest, WithNoScreenToAskOnThePurchaseIsCanceled) {
    std::future<std::string> answer = ask();
    EXPECT_EQ(answerOf(answer), "canceled");
    EXPECT_TRUE(logged("no screen to ask on"));
}

TEST_F(PurchaseQuestionTest, ThePackIsNamedInThePlayersLanguage) {
    Language::shared().set("en");
    const std::string english = platform::purchasedPackText({"gold2", 12.0f, "¥12", "1200", ""});
    const std::string unnamed = platform::purchasedPackText({"gold9", 0.0f, "", "", ""});
    Language::shared().set("zh");
    EXPECT_EQ(english, "1200 gold ¥12");
    EXPECT_EQ(unnamed, "gold9 ?");
}

}  // namespace
