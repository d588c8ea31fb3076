#include "ShopsTestSupport.h"

namespace {

class ScoreShopTest : public ShopsTest {
protected:
    static const ChessScoreShop::Product& product(const std::string& name) {
        return *ChessScoreShop::Dispatcher::shared().find(name);
    }
    void setGold(int gold) {
        profile.reduceGold(profile.getGold());
        profile.addGold(gold);
    }
};

TEST_F(ScoreShopTest, ShowsOffersGoldAndScore) {
    ChessScoreShop* shop = open<ChessScoreShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(top<ChessScoreShop>(), shop);
    for (const char* name : {"score1", "score2", "score3", "score4", "score5"}) {
        const std::string item = std::string("menu/") + name;
        EXPECT_EQ(labelText(shop, item + "/valuedesc"),
                  std::to_string(product(name).value) + Language::shared().string("point"));
        EXPECT_EQ(labelText(shop, item + "/valuecost"), std::to_string(product(name).cost));
    }
    EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(kInitGold));
    EXPECT_EQ(labelText(shop, "valuescore"), std::to_string(kInitScore));
}

struct BuyCase {
    const char* name;
    int goldShort;  // how much gold is missing to the cost
    bool bought;
};

TEST_F(ScoreShopTest, GoldEqualToTheCostBuysAndOneLessOpensTheGoldShop) {
    const BuyCase cases[] = {{"score1", 0, true}, {"score5", 0, true}, {"score3", 1, false}};
    for (const BuyCase& c : cases) {
        const ChessScoreShop::Product& offer = product(c.name);
        setGold(offer.cost - c.goldShort);
        const int score = profile.getScore();
        open<ChessScoreShop>();
        effects();
        press(std::string("menu/") + c.name);
        if (c.bought) {
            EXPECT_EQ(profile.getGold(), 0) << c.name;
            EXPECT_EQ(profile.getScore(), score + offer.value) << c.name;
            EXPECT_EQ(effects(), (std::vector<std::string>{"audio/sound/exchange.mp3",
                                                           "audio/sound/shop_close.mp3"}));
            backend->advance(0.6);
            EXPECT_EQ(layerCount(), 1u) << c.name;
        } else {
            EXPECT_EQ(profile.getGold(), offer.cost - c.goldShort) << c.name;
            EXPECT_EQ(profile.getScore(), score) << c.name;
            EXPECT_NE(top<ChessShopLayer>(), nullptr) << c.name;
            EXPECT_EQ(layerCount(), 3u) << c.name;
        }
        rt::director().runWithScene(SmartScene::create(LayerExt::create()));
        backend->frame();
    }
}

TEST_F(ScoreShopTest, OffersAreNamedWithoutTheStorePrefix) {
    const ChessScoreShop::Product offer = product("score2");
    PrefixedStore prefixed;
    open<ChessScoreShop>();
    press("menu/score2");
    EXPECT_EQ(profile.getScore(), kInitScore + offer.value);
}

TEST_F(ScoreShopTest, OfferWithoutScoreStillTakesItsCost) {
    ShippedTables restore;
    ChessScoreShop::Dispatcher::shared().load(fixture("products.xml"));
    open<ChessScoreShop>();
    press("menu/score2");  // no value, costs 10
    EXPECT_EQ(profile.getGold(), kInitGold - 10);
    EXPECT_EQ(profile.getScore(), kInitScore);
}

TEST_F(ScoreShopTest, LabelsFollowGoldBoughtInTheGoldShopOnTop) {
    ASSERT_TRUE(host->setAnswer("purchase", "ok"));
    ChessScoreShop* shop = open<ChessScoreShop>();
    press("menu/gold");
    ASSERT_NE(top<ChessShopLayer>(), nullptr);
    backend->advance(0.6);
    press("menu/gold2");
    settle();
    const int pack = ChessShopLayer::Dispatcher::shared().find("gold2")->value;
    EXPECT_EQ(labelText(topLayer(), "valuegold"), std::to_string(kInitGold + pack));
    press("menu/back");
    backend->advance(0.6);
    ASSERT_EQ(topLayer(), shop);
    EXPECT_EQ(labelText(shop, "valuegold"), std::to_string(kInitGold + pack));
}

}  // namespace
