#include "online/GiftGrants.h"

#include <cstdint>
#include <functional>

#include "game/GameManager.h"
#include "online/RapidJsonNode.h"
#include "runtime/Log.h"
#include "ui/Language.h"

namespace {

// A code grants a handful; anything beyond this is no answer of the gift
// service and is not added.
constexpr int32_t kMaxGrant = 1000000;

// The system's own texts, shown without a language pack.
constexpr const char* kTitleGranted = "兑换成功";
constexpr const char* kTitleRefused = "兑换失败";
constexpr const char* kEmptyCode = "字符串不能为空";

std::string text(const char* key, const char* fallback) {
    return Language::shared().stringOr(key, fallback);
}

// Whether a text holds CJK characters (U+3000 to U+9FFF: punctuation, kana
// and the ideographs), told by their UTF-8 lead bytes E3 to E9.
bool hasIdeographs(const std::string& message) {
    for (size_t i = 0; i + 2 < message.size(); ++i) {
        const auto lead = static_cast<unsigned char>(message[i]);
        if (lead >= 0xE3 && lead <= 0xE9) return true;
    }
    return false;
}

// The server writes its reasons in Chinese; a player of another language
// gets the pack's line for the answer's code, when it has one.
std::string refusalReason(const RapidJsonNode& answer) {
    const std::string message = answer.get<std::string>("msg");
    const bool chinese =
        Language::shared().currentCode().empty() || Language::shared().currentCode() == "zh";
    if (chinese == hasIdeographs(message) || !answer.node("code").isInt()) return message;
    const std::string key = "gift_refusal_" + std::to_string(answer.get<int32_t>("code"));
    return text(key.c_str(), message.c_str());
}

void grant(GiftToast& toast, const RapidJsonNode& info, const char* key, const std::string& line,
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
    toast.message += "\n" + line + ": " + std::to_string(n);
    add(n);
}

}  // namespace

GiftToast giftRefused(const char* messageKey, const char* fallback) {
    return {text("gift_refused_title", kTitleRefused), text(messageKey, fallback), false};
}

GiftToast giftRefusedForAnEmptyCode() {
    return giftRefused("gift_empty_code", kEmptyCode);
}

GiftToast giftGrantedBefore() {
    return {text("gift_granted_title", kTitleGranted), {}, true};
}

GiftToast applyGiftAnswer(bool ok, const RapidJsonNode& answer) {
    if (!ok) return {text("gift_refused_title", kTitleRefused), refusalReason(answer), false};

    GiftToast toast = giftGrantedBefore();
    const RapidJsonNode result = answer.node("result");
    if (!result) return toast;
    const RapidJsonNode info = result.node("info");
    if (!info) return toast;

    GameManager& profile = GameManager::shared();
    // One code, one grant: all of it is saved or none.
    profile.change([&] {
        grant(toast, info, "hint_times", text("gift_hints", "提示次数"),
              [&](int32_t n) { profile.addHintRest(n); });
        grant(toast, info, "takeback_times", text("gift_takebacks", "悔棋次数"),
              [&](int32_t n) { profile.addTakebackRest(n); });
        grant(toast, info, "golds", text("gift_gold", "金币数"),
              [&](int32_t n) { profile.addGold(n); });
    });
    return toast;
}
