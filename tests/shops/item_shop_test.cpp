#include "ShopsTestSupport.h"

namespace {

using Product = ChessItemShop::Dispatcher::Product;

class ItemShopTest : public ShopsTest {
protected:
    static const Product& product(const std::string& name) {
        return *ChessItemShop::Dispatcher::shared().find(name);
    }
    void setGold(int gold) {
        profile.reduceGold(profile.getGold());
        profile.addGold(gold);
    }
};

TEST_F(ItemShopTest, ShowsCostsFromTheTableAndTheGoldOfTheProfile) {
    ChessItemShop* shop = open<ChessItemShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(top<ChessItemShop>(), shop);
    for (const char* name : {"item1", "item2", "item3", "item4", "item5", "item6"}) {
        EXPECT_EQ(labelText(shop, std::string("menu/") + name + "/valuecost"),
                  std::to_string(product(name).cost))
            << name;
    }
    EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(kInitGold));
    profile.addGold(77);
    backend->frame();
    EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(kInitGold + 77));
    EXPECT_EQ(effects(), std::vector<std::string>{"audio/sound/shop_open.mp3"});
}

TEST_F(ItemShopTest, BuyingSpendsGoldGrantsTheBundleAndCloses) {
    const Product& bundle = product("item6");
    setGold(bundle.cost);  // exactly enough
    ChessItemShop* shop = open<ChessItemShop>();
    effects();
    press("menu/item6");
    EXPECT_EQ(profile.getGold(), 0);
    EXPECT_EQ(profile.getHintRest(), kInitHint + bundle.hint);
    EXPECT_EQ(profile.getTakebackRest(), kInitTakeback + bundle.takeback);
    EXPECT_EQ(profile.getRelife(), kInitRelife + bundle.relife);
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"audio/sound/exchange.mp3", "audio/sound/shop_close.mp3"}));
    // A second tap while it slides away buys nothing more.
    shop->cb_purchase(nullptr, "item6");
    backend->advance(0.6);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(profile.getHintRest(), kInitHint + bundle.hint);
}

TEST_F(ItemShopTest, TooLittleGoldOpensTheGoldShopAndChangesNothing) {
    const Product& hints = product("item2");
    setGold(hints.cost - 1);
    open<ChessItemShop>();
    press("menu/item2");
    EXPECT_NE(top<ChessShopLayer>(), nullptr);
    EXPECT_EQ(layerCount(), 3u);
    EXPECT_EQ(profile.getGold(), hints.cost - 1);
    EXPECT_EQ(profile.getHintRest(), kInitHint);
}

TEST_F(ItemShopTest, UnknownProductDoesNothingAndTheShopStaysOpen) {
    ChessItemShop* shop = open<ChessItemShop>();
    effects();
    ButtonCallback callback = shop->get_callback_by_description("purchase:item99");
    ASSERT_TRUE(callback);
    callback(nullptr);
    backend->advance(0.6);
    EXPECT_EQ(top<ChessItemShop>(), shop);
    EXPECT_EQ(profile.getGold(), kInitGold);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(shop->get_callback_by_description("nothing"));
    EXPECT_TRUE(shop->get_callback_by_description("close"));
}

TEST_F(ItemShopTest, ProductWithoutGrantsStillTakesItsCostAndCloses) {
    ShippedTables restore;
    ChessItemShop::Dispatcher::shared().load(fixture("products.xml"), "");
    open<ChessItemShop>();
    effects();
    press("menu/item2");  // grants nothing for 50
    EXPECT_EQ(profile.getGold(), kInitGold - 50);
    EXPECT_EQ(profile.getHintRest(), kInitHint);
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"audio/sound/exchange.mp3", "audio/sound/shop_close.mp3"}));
    backend->advance(0.6);
    EXPECT_EQ(layerCount(), 1u);
}

TEST_F(ItemShopTest, StorePrefixIsPartOfTheKeyButNotOfTheFilesNames) {
    const int cost = product("item1").cost;
    PrefixedStore prefixed;
    ASSERT_NE(ChessItemShop::Dispatcher::shared().find("com.test.item1"), nullptr);
    ChessItemShop* shop = open<ChessItemShop>();
    EXPECT_EQ(labelText(shop, "menu/item1/valuecost"), std::to_string(cost));
    press("menu/item1");
    EXPECT_EQ(profile.getGold(), kInitGold - cost);
}

TEST_F(ItemShopTest, BackKeyAndBackButtonSlideTheShopAway) {
    for (const bool useKey : {true, false}) {
        open<ChessItemShop>();
        effects();
        if (useKey) {
            backend->back();
        } else {
            press("menu/back");
        }
        backend->frame();
        EXPECT_EQ(layerCount(), 2u) << "still sliding";
        backend->advance(0.6);
        EXPECT_EQ(layerCount(), 1u) << useKey;
        EXPECT_EQ(effects(), std::vector<std::string>{"audio/sound/shop_close.mp3"}) << useKey;
    }
}

TEST_F(ItemShopTest, GoldBoughtOnTopCanBeSpentAtOnceBelow) {
    ASSERT_TRUE(host->setAnswer("purchase", "ok"));
    const Product& bundle = product("item6");
    setGold(bundle.cost - 1);
    open<ChessItemShop>();
    press("menu/item6");
    ASSERT_NE(top<ChessShopLayer>(), nullptr);
    backend->advance(0.6);
    press("menu/gold1");
    settle();
    const int pack = ChessShopLayer::Dispatcher::shared().find("gold1")->value;
    EXPECT_EQ(profile.getGold(), bundle.cost - 1 + pack);
    press("menu/back");
    backend->advance(0.6);
    ASSERT_NE(top<ChessItemShop>(), nullptr);
    backend->frame();
    EXPECT_EQ(labelText(topLayer(), "valuegold"), std::to_string(bundle.cost - 1 + pack));
    press("menu/item6");
    EXPECT_EQ(profile.getGold(), pack - 1);
    EXPECT_EQ(profile.getRelife(), kInitRelife + bundle.relife);
}

}  // namespace
