#pragma once

#include <string>

#include "platform/SandboxStore.h"

namespace platform {

// Asks the player in a choice dialog of the system (rt::choose) whether to pay
// for a sandbox purchase: "ok", "canceled" or "failed" (the player declines
// the payment). Runs on the store's thread and blocks it until answered;
// with nobody to ask the purchase is canceled.
std::string askToConfirmPurchase(const StoreProduct& product);

}  // namespace platform
