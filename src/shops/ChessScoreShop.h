#pragma once

#include <optional>
#include <string>

#include "shops/ProductTable.h"
#include "shops/Shop.h"
#include "ui/IntrusivePtr.h"
#include "ui/Text.h"

class ChessScoreShop;
namespace pugi {
class xml_node;
}

// Gold for score, the currency that opens the stronger engine levels. Works
// like the item shop: offers from the product file, too little gold opens
// the gold shop, one purchase closes the shop.
class ChessScoreShop : public shops::Shop<ChessScoreShop> {
public:
    struct Product {
        int value = 0;
        int cost = 0;

        static std::optional<Product> read(const pugi::xml_node& element);
    };

    // The offers by product name alone: score is never sold by the store.
    using Dispatcher = ProductTable<Product, ProductKey::Name>;

    static constexpr shops::SlideOut kSlideOut = shops::SlideOut::BackIn;

    bool init() override;
    void update(float dt) override;
    ButtonCallback get_callback_by_description(const std::string& description) override;

    void purchaseItem(rt::Ref* sender, const std::string& name);
    void cb_gold(rt::Ref* sender);
    void addShopLayer();

private:
    friend Shop;
    ChessScoreShop() = default;
    void fetchItem(const std::string& path);

    IntrusivePtr<Text> scoreLabel_;
};
