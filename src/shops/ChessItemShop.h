#pragma once

#include <optional>
#include <string>

#include "shops/ProductTable.h"
#include "shops/Shop.h"
#include "ui/IntrusivePtr.h"
#include "ui/Text.h"

class ChessItemShop;
namespace pugi {
class xml_node;
}

// Gold for hints, takebacks and revives. Each offer is a button of the
// layout; what it costs and grants comes from the product file. Too little
// gold opens the gold shop on top; one purchase closes the shop.
class ChessItemShop : public shops::Shop<ChessItemShop> {
public:
    struct Product {
        int hint = 0;
        int takeback = 0;
        int relife = 0;
        int cost = 0;

        static std::optional<Product> read(const pugi::xml_node& element);
    };

    // The offers by product key: the configured store prefix and the name.
    using Dispatcher = ProductTable<Product, ProductKey::StorePrefixed>;

    static constexpr shops::SlideOut kSlideOut = shops::SlideOut::BackIn;

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;

    void cb_purchase(rt::Ref* sender, const std::string& name);
    void cb_gold(rt::Ref* sender);
    void cb_back(rt::Ref* sender);

private:
    friend Shop;
    ChessItemShop() = default;
    void buildItem(const std::string& path);
    static std::string productKey(const std::string& name);
};
