#include "online/GiftGrants.h"

#include <cstdint>
#include <functional>

#include "game/GameManager.h"
#include "online/RapidJsonNode.h"
#include "runtime/Log.h"

namespace {

// A code grants a handful; anything beyond this is no answer of the gift
// service and is not added.
constexpr int32_t kMaxGrant = 1000000;

void grant(GiftToast& toast, const RapidJsonNode& info, const char* key, const char* line,
           const std::function<void(int32_t)>& add) {
    const RapidJsonNode amount = info.node(key);
    if (!amount.isNumber()) return;
    if (!amount.isWhole()) {
        rt::log("gift: the grant %s is not a whole number; refused", key);
        return;
    }
    const int32_t n = info.get<int32_t>(key);
    if (n < 0 || n > kMaxGrant) {
        rt::log("gift: the grant %s of %d is outside 0..%d; refused", key, n, kMaxGrant);
        return;
    }
    if (n == 0) return;
    toast.message += line + std::to_string(n);
    add(n);
}

}  // namespace

GiftToast applyGiftAnswer(bool ok, const RapidJsonNode& answer) {
    if (!ok) return {kGiftTitleRefused, answer.get<std::string>("msg")};

    GiftToast toast{kGiftTitleGranted, {}};
    const RapidJsonNode result = answer.node("result");
    if (!result) return toast;
    const RapidJsonNode info = result.node("info");
    if (!info) return toast;

    GameManager& profile = GameManager::shared();
    // One code, one grant: all of it is saved or none.
    profile.change([&] {
        grant(toast, info, "hint_times",
              "\n提示次数: ", [&](int32_t n) { profile.addHintRest(n); });
        grant(toast, info, "takeback_times",
              "\n悔棋次数: ", [&](int32_t n) { profile.addTakebackRest(n); });
        grant(toast, info, "golds", "\n金币数: ", [&](int32_t n) { profile.addGold(n); });
    });
    return toast;
}
