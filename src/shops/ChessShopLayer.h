#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Inapp.h"
#include "shops/ProductTable.h"
#include "shops/Shop.h"
#include "ui/IntrusivePtr.h"
#include "ui/Text.h"

class ChessShopLayer;
namespace pugi {
class xml_node;
}

// Gold packs for money through the host's store, or a rewarded video. The
// store answers on the host's thread; the answer is handed to the main
// thread, credited to the profile and consumed there, so that each paid
// pack is credited once, even when the shop has closed meanwhile.
class ChessShopLayer : public shops::Shop<ChessShopLayer> {
public:
    struct Product {
        int value = 0;
        std::string valueText;
        std::string price;
        std::string priceIos;

        static std::optional<Product> read(const pugi::xml_node& element);
    };

    // The packs by store product id: the configured prefix and the name.
    using Dispatcher = ProductTable<Product, ProductKey::StorePrefixed>;

    static constexpr shops::SlideOut kSlideOut = shops::SlideOut::Linear;

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;

    void purchase(const std::string& name);
    // The store's answer, on the host's thread: only copied to the main thread.
    static void purchaseResult(inapp::PurchaseResult result);
    // The crediting, on the main thread.
    static void purchaseResultSafeThread(const inapp::PurchaseResult& result);

private:
    friend Shop;
    ChessShopLayer() = default;
    void fetchItems(const std::string& path);
    void listenToBackKey();

    // Lives as long as the shop: the answer to its purchase lifts the
    // shop's wait only while the shop is there.
    std::shared_ptr<ChessShopLayer*> waiting_ = std::make_shared<ChessShopLayer*>(this);
};
