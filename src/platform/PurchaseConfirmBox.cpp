#include "platform/PurchaseConfirmBox.h"

#include <future>
#include <memory>

#include "runtime/Log.h"
#include "runtime/TaskQueue.h"
#include "ui/Language.h"
#include "ui/PurchaseQuestion.h"

namespace platform {
namespace {

const char* storeAnswer(PurchaseAnswer answer) {
    switch (answer) {
        case PurchaseAnswer::Buy:
            return "ok";
        case PurchaseAnswer::PaymentFails:
            return "failed";
        case PurchaseAnswer::Cancel:
            break;
    }
    return "canceled";
}

}  // namespace

std::string purchasedPackText(const StoreProduct& product) {
    const std::string price = product.priceText.empty() ? std::string("?") : product.priceText;
    const std::string pack = product.amountText.empty()
                                 ? product.productId
                                 : product.amountText + Language::shared().string("gold");
    return pack + " " + price;
}

std::string askToConfirmPurchase(const StoreProduct& product) {
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answered = answer->get_future();
    // The language pack belongs to the main thread.
    rt::mainThreadQueue().post([answer, product] {
        const bool asked = askToBuy(purchasedPackText(product), [answer](PurchaseAnswer picked) {
            answer->set_value(storeAnswer(picked));
        });
        if (asked) return;
        rt::log("sandbox store: no screen to ask on, purchase canceled");
        answer->set_value("canceled");
    });
    try {
        return answered.get();
    } catch (const std::future_error&) {
        // The main thread ended without running the question.
        return "canceled";
    }
}

}  // namespace platform
