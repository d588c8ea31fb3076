#include <cstdint>
#include <future>
#include <limits>
#include <thread>

#include "ShopsTestSupport.h"
#include "ui/ToastLayer.h"

namespace {

class GoldShopTest : public ShopsTest {
protected:
    static int packValue(const std::string& key) {
        return ChessShopLayer::Dispatcher::shared().find(key)->value;
    }
    // A result as the host reports it, from a thread of the host's.
    static void hostReports(const std::string& text) {
        std::thread([text] { inapp::nativeResultPurchase(text); }).join();
    }
};

TEST_F(GoldShopTest, ShowsPacksFromTheTableAndTheGoldOfTheProfile) {
    ChessShopLayer* shop = open<ChessShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(top<ChessShopLayer>(), shop);
    for (const char* name : {"gold1", "gold2", "gold3", "gold4", "gold5"}) {
        const ChessShopLayer::Product& pack = *ChessShopLayer::Dispatcher::shared().find(name);
        const std::string item = std::string("menu/") + name;
        EXPECT_EQ(labelText(shop, item + "/valuedesc"),
                  pack.valueText + Language::shared().string("gold"));
        EXPECT_EQ(labelText(shop, item + "/valuecost"), pack.price);
    }
    EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(kInitGold));
}

struct AnswerCase {
    const char* answer;
    bool credited;
    const char* told;  // the language key of the message over the shop
};

TEST_F(GoldShopTest, StoreAnswerIsCreditedOnceOnTheMainThreadAndConsumed) {
    const AnswerCase cases[] = {{"canceled", false, "purchase_canceled"},
                                {"failed", false, "purchase_failed"},
                                {"ok", true, nullptr}};
    for (const AnswerCase& c : cases) {
        // The buyer answers only once the test has looked at the waiting shop.
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        const std::string text = c.answer;
        host->store().setConfirmer([answered, text](const platform::StoreProduct&) {
            answered.wait();
            return text;
        });
        ChessShopLayer* shop = open<ChessShopLayer>();
        effects();
        const int gold = profile.getGold();
        press("menu/gold3");
        EXPECT_EQ(layerCount(), 3u) << "the busy layer covers the shop";
        answer.set_value();
        host->waitIdle();
        EXPECT_EQ(profile.getGold(), gold) << "nothing before the main thread runs the result";
        settle();
        if (c.told) {
            auto* toast = dynamic_cast<ToastLayer*>(topLayer());
            ASSERT_NE(toast, nullptr) << c.answer;
            EXPECT_EQ(labelText(toast, "description"), Language::shared().string(c.told));
            toast->removeFromParent();
        }
        EXPECT_EQ(topLayer(), shop) << c.answer;
        EXPECT_EQ(profile.getGold(), gold + (c.credited ? packValue("gold3") : 0)) << c.answer;
        EXPECT_TRUE(host->store().unconsumed().empty()) << c.answer;
        EXPECT_EQ(effects(), c.credited ? std::vector<std::string>{"audio/sound/buying.mp3"}
                                        : std::vector<std::string>{})
            << c.answer;
        EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(profile.getGold())) << c.answer;
        backend->advance(1);
        EXPECT_EQ(profile.getGold(), gold + (c.credited ? packValue("gold3") : 0)) << "once";
        shop->disappearance();
        backend->advance(0.6);
    }
}

TEST_F(GoldShopTest, PackPaidButNotCreditedComesBackAsRestoredAtTheNextStart) {
    // The store takes the money, but the run ends before the game hears of it.
    inapp::setCallbackPurchase({});
    inapp::purchase("gold2");
    host->waitIdle();
    ASSERT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold2"});
    EXPECT_EQ(profile.getGold(), kInitGold);

    stopHost();
    host = startHost();
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold + packValue("gold2"));
    EXPECT_TRUE(host->store().unconsumed().empty());
    stopHost();
    host = startHost();
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold + packValue("gold2"));
}

TEST_F(GoldShopTest, OnlyConfiguredPacksAreCreditedAndConsumed) {
    ShippedTables restore;
    ChessShopLayer::Dispatcher::shared().load(fixture("products.xml"), "");
    ChessShopLayer* shop = open<ChessShopLayer>();
    shop->purchase("gold6");  // sold by the store, listed in the table, not configured
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold6"});

    // A configured pack missing from the table credits nothing and is consumed.
    shop->purchase("gold4");
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold6"});

    // Texts the host might send that name no configured pack.
    for (const char* text : {"result:ok", "result:ok,id:", "result:restored,id:gold9",
                             "result:ok,id:GOLD1", "garbage"}) {
        hostReports(text);
        settle();
        EXPECT_EQ(profile.getGold(), kInitGold) << text;
    }
}

TEST_F(GoldShopTest, StorePrefixNamesTheProductAndMustBeInTheConfiguredIds) {
    const int pack = packValue("gold2");
    PrefixedStore prefixed;
    ChessShopLayer* shop = open<ChessShopLayer>();
    EXPECT_EQ(labelText(shop, "menu/gold2/valuedesc"),
              std::to_string(pack) + Language::shared().string("gold"));
    press("menu/gold2");
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold + pack);
    EXPECT_TRUE(host->store().unconsumed().empty());

    press("menu/gold3");  // "inappGold3" is still the plain id
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold + pack);
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"com.test.gold3"});
}

TEST_F(GoldShopTest, StoreThatNeverAnswersFreesTheScreenAfterTenSeconds) {
    ASSERT_TRUE(host->setAnswer("purchase", "none"));
    ChessShopLayer* shop = open<ChessShopLayer>();
    press("menu/gold1");
    settle();
    backend->advance(9.5);
    EXPECT_EQ(layerCount(), 3u);
    backend->advance(0.6);
    EXPECT_EQ(topLayer(), shop);
    EXPECT_EQ(profile.getGold(), kInitGold);

    // A late answer is still credited, even after the shop has closed.
    shop->disappearance();
    backend->advance(0.6);
    ASSERT_EQ(layerCount(), 1u);
    hostReports("result:ok,id:gold1");
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold + packValue("gold1"));
}

TEST_F(GoldShopTest, BackKeyClosesTheShopOnce) {
    open<ChessShopLayer>();
    effects();
    backend->back();
    backend->advance(0.6);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(effects(), std::vector<std::string>{"audio/sound/shop_close.mp3"});
}

TEST_F(GoldShopTest, APackTheGoldCannotHoldInFullIsNotSold) {
    const int32_t most = std::numeric_limits<int32_t>::max();
    struct CapCase {
        int32_t gold;
        bool sold;
    };
    const int pack = packValue("gold1");
    for (const CapCase c :
         {CapCase{most - pack, true}, CapCase{most - pack + 1, false}, CapCase{most, false}}) {
        profile.reduceGold(profile.getGold());
        profile.addGold(c.gold);
        ChessShopLayer* shop = open<ChessShopLayer>();
        press("menu/gold1");
        settle();
        host->waitIdle();
        settle();
        EXPECT_EQ(profile.getGold(), c.sold ? c.gold + pack : c.gold) << c.gold;
        EXPECT_EQ(dynamic_cast<ToastLayer*>(topLayer()) != nullptr, !c.sold) << c.gold;
        EXPECT_TRUE(host->store().unconsumed().empty()) << c.gold;
        if (!c.sold) topLayer()->removeFromParent();
        EXPECT_EQ(topLayer(), shop);
        shop->disappearance();
        backend->advance(0.6);
    }
}

TEST_F(GoldShopTest, NothingIsSoldIntoAStoreFileRemovedWhileTheGameRuns) {
    ChessShopLayer* shop = open<ChessShopLayer>();
    std::filesystem::remove(dir_ / "profile.db");
    press("menu/gold1");
    settle();
    host->waitIdle();
    settle();
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_NE(dynamic_cast<ToastLayer*>(topLayer()), nullptr);
    EXPECT_FALSE(logged("sandbox store: purchase of")) << "the store was never asked";
    EXPECT_TRUE(logged("is gone since it was opened"));
    topLayer()->removeFromParent();
    EXPECT_EQ(topLayer(), shop);
}

TEST_F(GoldShopTest, WatchVideoAsksTheHostAndCreditsNothing) {
    ChessShopLayer* shop = open<ChessShopLayer>();
    press("menu/video");
    settle();
    EXPECT_TRUE(logged("desktop host: video"));
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_EQ(topLayer(), shop);
}

TEST_F(GoldShopTest, PurchasesOffSendNothingToTheStore) {
    inapp::setEnabledCheck([] { return false; });
    ChessShopLayer* shop = open<ChessShopLayer>();
    press("menu/gold1");
    settle();
    inapp::setEnabledCheck({});
    EXPECT_EQ(layerCount(), 3u) << "the busy layer waits out its time";
    backend->advance(10.1);
    EXPECT_EQ(topLayer(), shop);
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_TRUE(host->store().unconsumed().empty());
}

}  // namespace

namespace {

TEST(GoldPackCatalogueTest, ListsThePricedPacksUnderTheirStoreIds) {
    ShippedTables restore;
    ChessShopLayer::Dispatcher::shared().load(fixture("products.xml"), "com.test.");
    const std::vector<platform::StoreProduct> catalogue = goldPackCatalogue();
    ASSERT_EQ(catalogue.size(), 3u);  // score1 carries a price as well
    EXPECT_EQ(catalogue[0].productId, "com.test.gold1");
    EXPECT_EQ(catalogue[0].priceText, "¥6");
    EXPECT_FLOAT_EQ(catalogue[0].priceValue, 6.0f);
    EXPECT_EQ(catalogue[0].currency, "CNY");
    EXPECT_EQ(catalogue[0].amountText, "500");
    EXPECT_EQ(catalogue[1].productId, "com.test.gold6");
    EXPECT_EQ(catalogue[2].productId, "com.test.score1");
    EXPECT_EQ(catalogue[2].amountText, "300");
    for (const auto& product : catalogue)
        EXPECT_TRUE(platform::SandboxStore::isValidProductId(product.productId))
            << product.productId;
}

}  // namespace
