#pragma once

#include <string>

#include "platform/SandboxStore.h"

namespace platform {

// Asks the player, in the game's own purchase question over the running
// screen, whether to pay for a sandbox purchase: "ok", "canceled" or
// "failed" (the player picks a declined payment). Runs on the store's
// thread and blocks it until the main thread has the answer; with no
// screen to ask on, the purchase is canceled.
std::string askToConfirmPurchase(const StoreProduct& product);

// What the question names: the pack's amount of gold and its price in the
// player's language ("500金币 ¥6"), the product id when it has no amount.
std::string purchasedPackText(const StoreProduct& product);

}  // namespace platform
