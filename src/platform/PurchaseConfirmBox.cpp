#include "platform/PurchaseConfirmBox.h"

#include "runtime/Log.h"
#include "runtime/SystemUi.h"

namespace platform {
namespace {

// In button order: Return picks the first, Escape the last.
enum Button { kBuy = 0, kDecline = 1, kCancel = 2 };

}  // namespace

std::string askToConfirmPurchase(const StoreProduct& product) {
    const std::string price = product.priceText.empty() ? std::string("?") : product.priceText;
    const std::string message =
        "Sandbox store: buy \"" + product.productId + "\" for " + price + "?\nNo money is charged.";
    const int picked = rt::choose("Purchase", message, {"Buy", "Payment fails", "Cancel"});
    switch (picked) {
        case kBuy:
            return "ok";
        case kDecline:
            return "failed";
        case kCancel:
            return "canceled";
        default:
            rt::log("sandbox store: no confirmation box, purchase canceled");
            return "canceled";
    }
}

}  // namespace platform
