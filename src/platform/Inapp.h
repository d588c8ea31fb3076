#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Store purchases of consumable gold packs through the host's store. The
// host answers on its own thread; callbacks are called there, outside the
// store's lock, and must hand their work to the main thread.
namespace inapp {

enum class Result : std::int32_t { Ok = 0, Fail = 1, Canceled = 2, Restored = 3 };

struct SkuDetails {
    SkuDetails(float value, std::string priceText, std::string productId, std::string amountText,
               std::string extraText, std::string currency, Result result);

    float priceValue;
    std::string priceText;
    std::string productId;
    std::string amountText;
    std::string extraText;
    std::string currency;
    Result result;
};

struct PurchaseResult {
    Result result = Result::Canceled;
    std::string productId;
    // The store's own name of this one purchase (order id or purchase
    // token); empty when the host sends none.
    std::string token;
    std::string errorMessage;
    std::int32_t errorCode = 0;
};

using PurchaseCallback = std::function<void(PurchaseResult)>;
using DetailsCallback = std::function<void(SkuDetails)>;

// Tells whether purchases are switched on (the configuration's
// "useInapps"); installed at launch. Without one they are on.
void setEnabledCheck(std::function<bool()> check);

void setCallbackPurchase(PurchaseCallback callback);

// Asks the host to buy the product when purchases are on.
void purchase(const std::string& productId);
void requestPurchase(const std::string& productId);
void restore(const std::string& productId);
// Tells the host that a credited purchase is used up: the one purchase
// named by its token when the store gave one, else the product's.
void confirm(const PurchaseResult& purchase);

// Installs the details callback and, when the product's details are known
// already, delivers them to it. Does nothing when purchases are off.
void details(const std::string& productId, DetailsCallback callback);

// The host's reports (native entry points).
void nativeResultDetails(bool ok, std::string priceText, std::string productId,
                         std::string amountText, std::string extraText, std::string currency,
                         float value);
void nativeResultPurchase(std::string_view text);

// Details as first reported for the product, before the price rule.
std::optional<SkuDetails> cachedDetails(const std::string& productId);

// Roubles as a whole number ("149 RUB"), dollars as "$0.99"; other
// currencies keep the store's own text.
void applyPriceRule(SkuDetails& details);

// The result text of the host: "result" ok, restored or failed, everything
// else canceled; "id", "token", "errorcode" and "errormsg".
PurchaseResult parsePurchaseResult(std::string_view text);

}  // namespace inapp
