#pragma once

#include <string>

#include "platform/SandboxStore.h"

namespace platform {

// Asks the player in a message box of the window system whether to pay
// for a sandbox purchase: "ok", "canceled" or "failed" (the player declines
// the payment). Runs on the store's thread and blocks it until answered;
// without a window system the purchase is canceled.
std::string askToConfirmPurchase(const StoreProduct& product);

}  // namespace platform
