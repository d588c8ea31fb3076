#include "online/GiftGrants.h"

#include <cstdint>
#include <functional>

#include "game/GameManager.h"
#include "online/RapidJsonNode.h"

namespace {

void grant(GiftToast& toast, const char* line, int32_t amount,
           const std::function<void(int32_t)>& add) {
    if (amount <= 0) return;
    toast.message += line + std::to_string(amount);
    add(amount);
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
        grant(toast, "\n提示次数: ", info.get<int32_t>("hint_times"),
              [&](int32_t n) { profile.addHintRest(n); });
        grant(toast, "\n悔棋次数: ", info.get<int32_t>("takeback_times"),
              [&](int32_t n) { profile.addTakebackRest(n); });
        grant(toast, "\n金币数: ", info.get<int32_t>("golds"),
              [&](int32_t n) { profile.addGold(n); });
    });
    return toast;
}
