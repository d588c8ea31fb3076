#include "platform/Inapp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "platform/RegisteredHost.h"

using rt::testing::LogCapture;

namespace {

inapp::PurchaseResult purchaseOf(const std::string& productId, const std::string& token = {}) {
    inapp::PurchaseResult purchase;
    purchase.productId = productId;
    purchase.token = token;
    return purchase;
}

using inapp::Result;

struct ParseCase {
    std::string text;
    Result result;
    std::string productId;
    int errorCode;
    std::string errorMessage;
};

TEST(PurchaseParseTest, ReadsTheHostsResultText) {
    const ParseCase cases[] = {
        {"result:ok,id:gold1", Result::Ok, "gold1", 0, ""},
        {"result:ok,id:gold3,errorcode:0,errormsg:", Result::Ok, "gold3", 0, ""},
        {"result:restored,id:gold2", Result::Restored, "gold2", 0, ""},
        {"result:failed,errorcode:6,errormsg:busy", Result::Fail, "", 6, "busy"},
        {"result:canceled", Result::Canceled, "", 0, ""},
        {"result:other", Result::Canceled, "", 0, ""},
        {"id:gold4", Result::Canceled, "gold4", 0, ""},
        {"result:OK,id:gold1", Result::Canceled, "gold1", 0, ""},
        // A later entry replaces an earlier one; the value keeps its ':'.
        {"result:failed,result:ok,id:a:b", Result::Ok, "a:b", 0, ""},
        {"errormsg:one\x01two,result:failed", Result::Fail, "", 0, "one,two"},
        {":ok,result,id:x,", Result::Canceled, "x", 0, ""},
    };
    for (const ParseCase& c : cases) {
        const inapp::PurchaseResult parsed = inapp::parsePurchaseResult(c.text);
        EXPECT_EQ(parsed.result, c.result) << c.text;
        EXPECT_EQ(parsed.productId, c.productId) << c.text;
        EXPECT_EQ(parsed.errorCode, c.errorCode) << c.text;
        EXPECT_EQ(parsed.errorMessage, c.errorMessage) << c.text;
    }
}

TEST(PurchaseParseTest, MalformedTextGivesDefaults) {
    const std::pair<std::string, int> codes[] = {
        {"errorcode:12abc", 12},
        {"errorcode:abc", 0},
        {"errorcode: -7", -7},
        {"errorcode:99999999999999999999", INT32_MAX},
        {"errorcode:-99999999999", INT32_MIN},
    };
    for (const auto& [text, code] : codes) {
        EXPECT_EQ(inapp::parsePurchaseResult(text).errorCode, code) << text;
    }
    const std::string texts[] = {"",
                                 ",",
                                 ",,,:",
                                 std::string(100000, ','),
                                 std::string("result:ok\0,id:x", 15),
                                 "##result##:ok"};
    for (const std::string& text : texts) {
        EXPECT_EQ(inapp::parsePurchaseResult(text).result, Result::Canceled);
    }
}

TEST(PurchaseParseTest, ResultTextIsNotExpanded) {
    // Host text is data: macro markers stay as they came.
    EXPECT_EQ(inapp::parsePurchaseResult("result:failed,errormsg:##gold##").errorMessage,
              "##gold##");
}

struct PriceCase {
    const char* currency;
    float value;
    const char* expected;
};

TEST(PriceRuleTest, FormatsRoublesAndDollars) {
    const PriceCase cases[] = {
        {"RUB", 149.0f, "149 RUB"}, {"RUB", 99.9f, "99 RUB"}, {"RUB", 0.5f, "0 RUB"},
        {"USD", 0.99f, "$0.99"},    {"USD", 4.0f, "$4.00"},   {"EUR", 1.5f, "store"},
        {"rub", 149.0f, "store"},   {"", 1.0f, "store"},      {"RUB", NAN, "store"},
        {"USD", INFINITY, "store"}, {"RUB", 1e30f, "store"},
    };
    for (const PriceCase& c : cases) {
        inapp::SkuDetails details(c.value, "store", "id", "", "", c.currency, Result::Ok);
        inapp::applyPriceRule(details);
        EXPECT_EQ(details.priceText, c.expected) << c.currency << " " << c.value;
    }
}

class InappTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_shared<platform::RegisteredHost>();
        host_->registerMethod(platform::hostActivityClassPath(), "purchase",
                              "(Ljava/lang/String;)V", [this](auto args) {
                                  purchases_.push_back(std::get<std::string>(args[0]));
                                  return false;
                              });
        platform::setJavaHost(host_);
    }
    void TearDown() override {
        platform::setJavaHost(nullptr);
        inapp::setEnabledCheck({});
        inapp::setCallbackPurchase({});
        inapp::details("", {});
    }

    std::shared_ptr<platform::RegisteredHost> host_;
    std::vector<std::string> purchases_;
};

TEST_F(InappTest, DetailsAreCachedOnceAndDeliveredPriced) {
    // The cache lives as long as the process: each run takes a new id.
    static int run = 0;
    const std::string id = "cache-gold1-" + std::to_string(run++);
    std::vector<inapp::SkuDetails> delivered;
    inapp::details(id, [&](inapp::SkuDetails d) { delivered.push_back(d); });
    inapp::nativeResultDetails(true, "149,00 ₽", id, "500", "x", "RUB", 149.0f);
    inapp::nativeResultDetails(false, "199,00 ₽", id, "900", "y", "RUB", 199.0f);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].priceText, "149 RUB");
    EXPECT_EQ(delivered[1].priceText, "199 RUB");
    EXPECT_EQ(delivered[1].result, Result::Fail);

    const auto cached = inapp::cachedDetails(id);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->priceText, "149,00 ₽");
    EXPECT_EQ(cached->amountText, "500");
    EXPECT_EQ(cached->result, Result::Ok);

    // Asking again delivers the cached record at once.
    delivered.clear();
    inapp::details(id, [&](inapp::SkuDetails d) { delivered.push_back(d); });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].priceText, "149 RUB");
    EXPECT_EQ(delivered[0].amountText, "500");
}

TEST_F(InappTest, ReportWithoutCallbackIsOnlyCached) {
    inapp::details("", {});
    inapp::nativeResultDetails(true, "$1", "cache-gold2", "", "", "USD", 1.0f);
    ASSERT_TRUE(inapp::cachedDetails("cache-gold2"));
    EXPECT_EQ(inapp::cachedDetails("cache-gold2")->priceText, "$1");
    EXPECT_FALSE(inapp::cachedDetails("never-reported"));
}

TEST_F(InappTest, SwitchedOffStoreIgnoresPurchasesAndDetails) {
    bool on = true;
    inapp::setEnabledCheck([&] { return on; });
    int calls = 0;
    inapp::details("", [&](auto) { ++calls; });
    inapp::nativeResultDetails(true, "p", "cache-gold3", "", "", "EUR", 2.0f);
    EXPECT_EQ(calls, 1);

    on = false;
    inapp::purchase("gold1");
    // Off: the old callback stays and nothing is delivered.
    inapp::details("cache-gold3", [&](auto) { calls += 100; });
    EXPECT_TRUE(purchases_.empty());
    inapp::nativeResultDetails(true, "p", "cache-gold4", "", "", "EUR", 2.0f);
    EXPECT_EQ(calls, 2);

    on = true;
    inapp::purchase("gold1");
    EXPECT_EQ(purchases_, std::vector<std::string>{"gold1"});
}

TEST_F(InappTest, MissingStoreMethodsAreLogged) {
    platform::setJavaHost(std::make_shared<platform::RegisteredHost>());
    LogCapture log;
    inapp::requestPurchase("gold1");
    inapp::confirm(purchaseOf("gold1"));
    const std::vector<std::string> expected = {
        ".............................", "requestPurchase::jni purchase notfound",
        ".............................", ".............................",
        "confirm::jni consume notfound", ".............................",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(InappTest, PurchaseResultReachesTheCallback) {
    LogCapture log;
    inapp::nativeResultPurchase("result:ok,id:gold5");
    EXPECT_TRUE(log.contains("callback == null"));

    std::vector<inapp::PurchaseResult> results;
    inapp::setCallbackPurchase([&](inapp::PurchaseResult r) { results.push_back(r); });
    inapp::nativeResultPurchase("result:restored,id:gold5\nforged line");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, Result::Restored);
    EXPECT_TRUE(log.contains("call callback"));
    EXPECT_TRUE(log.contains("nativeResultPurchase: result:restored,id:gold5?forged line"));
}

}  // namespace
