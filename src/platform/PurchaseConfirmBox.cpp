#include "platform/PurchaseConfirmBox.h"

#include <SDL.h>

#include "runtime/Log.h"

namespace platform {
namespace {

enum Button { kBuy = 1, kDecline = 2, kCancel = 3 };

}  // namespace

std::string askToConfirmPurchase(const StoreProduct& product) {
    const std::string price = product.priceText.empty() ? std::string("?") : product.priceText;
    const std::string message =
        "Sandbox store: buy \"" + product.productId + "\" for " + price + "?\nNo money is charged.";
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBuy, "Buy"},
        {0, kDecline, "Payment fails"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Purchase";
    box.message = message.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = kCancel;
    if (SDL_ShowMessageBox(&box, &pressed) < 0) {
        rt::log("sandbox store: no confirmation box (%s), purchase canceled", SDL_GetError());
        return "canceled";
    }
    switch (pressed) {
        case kBuy:
            return "ok";
        case kDecline:
            return "failed";
        default:
            return "canceled";
    }
}

}  // namespace platform
