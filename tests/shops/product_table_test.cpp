#include "ShopsTestSupport.h"

namespace {

class ProductTableTest : public ShopsTest {
protected:
    ShippedTables restore;
};

TEST_F(ProductTableTest, EachShopReadsItsOwnAttributesOfTheFirstElementsChildren) {
    ChessItemShop::Dispatcher& items = ChessItemShop::Dispatcher::shared();
    items.load(fixture("products.xml"), "");
    // The later "item1" overwrites all four numbers; its missing ones read 0.
    const ChessItemShop::Dispatcher::Product* item1 = items.find("item1");
    ASSERT_NE(item1, nullptr);
    EXPECT_EQ(item1->hint, 4);
    EXPECT_EQ(item1->takeback, 0);
    EXPECT_EQ(item1->relife, 0);
    EXPECT_EQ(item1->cost, 120);
    // Every element is a product, whatever its tag, even one without a name;
    // the second top-level element is never read.
    EXPECT_NE(items.find("score1"), nullptr);
    EXPECT_NE(items.find(""), nullptr);
    EXPECT_EQ(items.find("ignored"), nullptr);
    EXPECT_EQ(items.products().size(), 7u);

    ChessScoreShop::Dispatcher& scores = ChessScoreShop::Dispatcher::shared();
    scores.load(fixture("products.xml"));
    ASSERT_NE(scores.find("score1"), nullptr);
    EXPECT_EQ(scores.find("score1")->value, 300);
    EXPECT_EQ(scores.find("score1")->cost, 200);
    EXPECT_EQ(scores.find("score2")->value, 0);

    ChessShopLayer::Dispatcher& golds = ChessShopLayer::Dispatcher::shared();
    golds.load(fixture("products.xml"), "");
    const ChessShopLayer::Product* gold1 = golds.find("gold1");
    ASSERT_NE(gold1, nullptr);
    EXPECT_EQ(gold1->value, 500);
    EXPECT_EQ(gold1->valueText, "500");
    EXPECT_EQ(gold1->price, "¥6");
    EXPECT_EQ(gold1->priceIos, "$0.99");
    EXPECT_EQ(golds.find("gold6")->priceIos, "");
}

TEST_F(ProductTableTest, StorePrefixKeysItemAndGoldProductsButNotScore) {
    ChessItemShop::Dispatcher::shared().load(fixture("products.xml"), "com.test.");
    ChessScoreShop::Dispatcher::shared().load(fixture("products.xml"));
    ChessShopLayer::Dispatcher::shared().load(fixture("products.xml"), "com.test.");
    EXPECT_NE(ChessItemShop::Dispatcher::shared().find("com.test.item1"), nullptr);
    EXPECT_EQ(ChessItemShop::Dispatcher::shared().find("item1"), nullptr);
    EXPECT_NE(ChessShopLayer::Dispatcher::shared().find("com.test.gold1"), nullptr);
    EXPECT_EQ(ChessShopLayer::Dispatcher::shared().find("gold1"), nullptr);
    EXPECT_NE(ChessScoreShop::Dispatcher::shared().find("score1"), nullptr);
}

TEST_F(ProductTableTest, AProductWithANegativeFractionalOrHugeAmountIsLeftOutWithALogLine) {
    ChessItemShop::Dispatcher& items = ChessItemShop::Dispatcher::shared();
    ChessScoreShop::Dispatcher& scores = ChessScoreShop::Dispatcher::shared();
    ChessShopLayer::Dispatcher& golds = ChessShopLayer::Dispatcher::shared();
    items.load(fixture("bad_amounts.xml"), "");
    scores.load(fixture("bad_amounts.xml"));
    golds.load(fixture("bad_amounts.xml"), "");

    ASSERT_NE(items.find("item1"), nullptr);
    EXPECT_EQ(items.find("item1")->cost, 150);
    for (const char* refused : {"item2", "item3", "item4", "item5", "item6"}) {
        EXPECT_EQ(items.find(refused), nullptr) << refused;
        EXPECT_TRUE(logged(std::string("of ") + refused + " is")) << refused;
    }
    EXPECT_NE(scores.find("score1"), nullptr);
    EXPECT_EQ(scores.find("score2"), nullptr);
    EXPECT_NE(golds.find("gold1"), nullptr);
    EXPECT_EQ(golds.find("gold2"), nullptr);
    EXPECT_EQ(golds.find("gold3"), nullptr);
}

TEST_F(ProductTableTest, UnreadableFileLeavesTablesEmptyWithALogLine) {
    for (const std::string& file : {fixture("damaged.xml"), fixture("absent.xml"), std::string()}) {
        logLines.clear();
        ChessItemShop::Dispatcher::shared().load(file, "");
        ChessScoreShop::Dispatcher::shared().load(file);
        ChessShopLayer::Dispatcher::shared().load(file, "");
        EXPECT_TRUE(ChessItemShop::Dispatcher::shared().products().empty()) << file;
        EXPECT_TRUE(ChessScoreShop::Dispatcher::shared().products().empty()) << file;
        EXPECT_TRUE(ChessShopLayer::Dispatcher::shared().products().empty()) << file;
        EXPECT_TRUE(logged("shop products: cannot read")) << file;
    }
}

TEST_F(ProductTableTest, ShippedFileOffersEveryButtonOfTheLayouts) {
    for (const char* name : {"item1", "item2", "item3", "item4", "item5", "item6"}) {
        const auto* product = ChessItemShop::Dispatcher::shared().find(name);
        ASSERT_NE(product, nullptr) << name;
        EXPECT_GT(product->cost, 0) << name;
        EXPECT_GT(product->hint + product->takeback + product->relife, 0) << name;
    }
    for (const char* name : {"score1", "score2", "score3", "score4", "score5"}) {
        const auto* product = ChessScoreShop::Dispatcher::shared().find(name);
        ASSERT_NE(product, nullptr) << name;
        EXPECT_GT(product->cost, 0) << name;
        EXPECT_GT(product->value, 0) << name;
    }
    for (const char* name : {"gold1", "gold2", "gold3", "gold4", "gold5"}) {
        const auto* product = ChessShopLayer::Dispatcher::shared().find(name);
        ASSERT_NE(product, nullptr) << name;
        EXPECT_GT(product->value, 0) << name;
        EXPECT_FALSE(product->price.empty()) << name;
    }
}

}  // namespace
