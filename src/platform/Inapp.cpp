#include "platform/Inapp.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/JavaHost.h"
#include "platform/PurchaseText.h"
#include "runtime/Log.h"

namespace inapp {
namespace {

struct StoreState {
    std::mutex mutex;
    std::function<bool()> enabledCheck;
    PurchaseCallback purchaseCallback;
    DetailsCallback detailsCallback;
    std::map<std::string, SkuDetails> cache;
};

StoreState& state() {
    static StoreState store;
    return store;
}

bool enabled() {
    std::function<bool()> check;
    {
        std::lock_guard lock(state().mutex);
        check = state().enabledCheck;
    }
    return !check || check();
}

// C atoi semantics, without its undefined behaviour on overflow.
std::int32_t textToInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// Logged host text stays on one line.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return out;
}

void logMissing(const char* line) {
    rt::log(".............................");
    rt::log("%s", line);
    rt::log(".............................");
}

// Calls a host activity method taking the product id; false when missing.
bool callHostWithId(const char* method, const std::string& productId) {
    const std::shared_ptr<platform::JavaHost> host = platform::javaHost();
    if (!host) return false;
    const std::string classPath = platform::hostActivityClassPath();
    std::unique_ptr<platform::StaticMethod> found =
        host->findStaticMethod(classPath, method, "(Ljava/lang/String;)V");
    if (!found) return false;
    const platform::JavaArg args[] = {productId};
    found->call(args);
    return true;
}

void deliverDetails(SkuDetails record) {
    DetailsCallback callback;
    {
        std::lock_guard lock(state().mutex);
        state().cache.try_emplace(record.productId, record);
        callback = state().detailsCallback;
    }
    if (!callback) return;
    applyPriceRule(record);
    callback(std::move(record));
}

}  // namespace

SkuDetails::SkuDetails(float value, std::string priceText, std::string productId,
                       std::string amountText, std::string extraText, std::string currency,
                       Result result)
    : priceValue(value),
      priceText(std::move(priceText)),
      productId(std::move(productId)),
      amountText(std::move(amountText)),
      extraText(std::move(extraText)),
      currency(std::move(currency)),
      result(result) {}

void setEnabledCheck(std::function<bool()> check) {
    std::lock_guard lock(state().mutex);
    state().enabledCheck = std::move(check);
}

void setCallbackPurchase(PurchaseCallback callback) {
    std::lock_guard lock(state().mutex);
    state().purchaseCallback = std::move(callback);
}

void purchase(const std::string& productId) {
    if (enabled()) requestPurchase(productId);
}

void requestPurchase(const std::string& productId) {
    if (!callHostWithId("purchase", productId))
        logMissing("requestPurchase::jni purchase notfound");
}

void restore(const std::string& productId) {
    requestPurchase(productId);
}

void confirm(const PurchaseResult& purchase) {
    const std::string& which = purchase.token.empty() ? purchase.productId : purchase.token;
    if (!callHostWithId("consume", which)) logMissing("confirm::jni consume notfound");
}

void details(const std::string& productId, DetailsCallback callback) {
    if (!enabled()) return;
    std::optional<SkuDetails> known;
    {
        std::lock_guard lock(state().mutex);
        state().detailsCallback = std::move(callback);
        const auto found = state().cache.find(productId);
        if (found != state().cache.end()) known = found->second;
    }
    if (known) deliverDetails(std::move(*known));
}

void nativeResultDetails(bool ok, std::string priceText, std::string productId,
                         std::string amountText, std::string extraText, std::string currency,
                         float value) {
    deliverDetails(SkuDetails(value, std::move(priceText), std::move(productId),
                              std::move(amountText), std::move(extraText), std::move(currency),
                              ok ? Result::Ok : Result::Fail));
}

void nativeResultPurchase(std::string_view text) {
    rt::log("nativeResultPurchase: %s", printable(text).c_str());
    const PurchaseResult result = parsePurchaseResult(text);
    PurchaseCallback callback;
    {
        std::lock_guard lock(state().mutex);
        callback = state().purchaseCallback;
    }
    if (!callback) {
        rt::log("callback == null");
        return;
    }
    rt::log("call callback");
    callback(result);
}

std::optional<SkuDetails> cachedDetails(const std::string& productId) {
    std::lock_guard lock(state().mutex);
    const auto found = state().cache.find(productId);
    if (found == state().cache.end()) return std::nullopt;
    return found->second;
}

void applyPriceRule(SkuDetails& details) {
    // A value the host got wrong keeps the store's own text.
    if (!std::isfinite(details.priceValue) || std::fabs(details.priceValue) >= 1e15f) return;
    char text[64];
    if (details.currency == "RUB") {
        std::snprintf(text, sizeof text, "%lld RUB",
                      static_cast<long long>(std::trunc(details.priceValue)));
        details.priceText = text;
    } else if (details.currency == "USD") {
        std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(details.priceValue));
        details.priceText = text;
    }
}

PurchaseResult parsePurchaseResult(std::string_view text) {
    const PurchaseFields fields = parsePurchaseFields(text);
    rt::log("purchase result: %s", printable(purchaseFieldsToText(fields)).c_str());
    const auto field = [&fields](const char* name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    PurchaseResult result;
    const std::string outcome = field("result");
    if (outcome == "ok") {
        result.result = Result::Ok;
    } else if (outcome == "restored") {
        result.result = Result::Restored;
    } else if (outcome == "failed") {
        result.result = Result::Fail;
    }
    result.productId = field("id");
    result.token = field("token");
    result.errorCode = textToInt(field("errorcode"));
    result.errorMessage = field("errormsg");
    return result;
}

}  // namespace inapp
