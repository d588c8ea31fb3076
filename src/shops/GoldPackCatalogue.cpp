#include "shops/GoldPackCatalogue.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "shops/ChessShopLayer.h"

namespace {

struct Currency {
    std::string_view sign;
    const char* code;
};

constexpr Currency kCurrencies[] = {{"¥", "CNY"}, {"$", "USD"}, {"€", "EUR"}, {"£", "GBP"}};

// "¥6" is 6 CNY, "$0.99" 0.99 USD; a text without a known sign keeps its
// number and names no currency.
platform::StoreProduct priced(const std::string& price) {
    platform::StoreProduct product;
    product.priceText = price;
    std::string_view number = price;
    for (const Currency& currency : kCurrencies) {
        if (number.starts_with(currency.sign)) {
            product.currency = currency.code;
            number.remove_prefix(currency.sign.size());
            break;
        }
    }
    product.priceValue = std::strtof(std::string(number).c_str(), nullptr);
    return product;
}

}  // namespace

std::vector<platform::StoreProduct> goldPackCatalogue() {
    std::vector<platform::StoreProduct> catalogue;
    for (const auto& [key, pack] : ChessShopLayer::Dispatcher::shared().products()) {
        if (pack.price.empty()) continue;
        platform::StoreProduct product = priced(pack.price);
        product.productId = key;
        product.amountText = pack.valueText;
        catalogue.push_back(std::move(product));
    }
    return catalogue;
}
