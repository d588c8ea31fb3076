#include "online/GiftRedemptions.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "game/GameManager.h"
#include "online/OnlineConnector.h"
#include "online/RapidJsonNode.h"
#include "platform/Markets.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

// One line a pending code: "REQUEST-ID HEX-OF-THE-CODE".
constexpr const char* kPendingKey = "str_gift_pending";

std::string grantedKey(const std::string& requestId) {
    return "str_gift_granted_" + requestId;
}

std::string newRequestId() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

std::string hexOf(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return hex;
}

std::optional<std::string> bytesOf(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &value) != 1) return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

}  // namespace

void GiftRedemptions::onCreate() {
    OnlineConnector::shared().giftObservers.add(
        kObserverKey, [this](bool ok, const RapidJsonNode& answer) { settle(ok, answer); });
}

std::vector<GiftRedemptions::Pending> GiftRedemptions::pending() const {
    std::vector<Pending> gifts;
    std::istringstream lines(rt::settings().getString(kPendingKey, ""));
    std::string requestId, hex;
    while (lines >> requestId >> hex) {
        if (const std::optional<std::string> code = bytesOf(hex)) {
            gifts.push_back({requestId, *code});
        } else {
            rt::log("gift: a pending code of request %s cannot be read; dropped",
                    requestId.c_str());
        }
    }
    return gifts;
}

void GiftRedemptions::keep(const std::vector<Pending>& gifts) {
    std::string text;
    for (const Pending& gift : gifts) text += gift.requestId + " " + hexOf(gift.code) + "\n";
    rt::settings().setString(kPendingKey, text);
}

void GiftRedemptions::drop(const std::string& requestId) {
    std::vector<Pending> gifts = pending();
    std::erase_if(gifts, [&](const Pending& gift) { return gift.requestId == requestId; });
    keep(gifts);
}

std::optional<int> GiftRedemptions::redeem(const std::string& code) {
    const Pending gift{newRequestId(), code};
    const std::vector<Pending> before = pending();
    std::vector<Pending> gifts = before;
    gifts.push_back(gift);
    // Sent only once it is in the file: a code booked by the server and then
    // forgotten by the game would be lost.
    GameManager& profile = GameManager::shared();
    if (!profile.change([&] { keep(gifts); })) {
        // Nor is it sent by a later start that saves what waited unsaved.
        profile.change([&] { keep(before); });
        rt::log("gift: the code could not be kept in the profile; not sent");
        return std::nullopt;
    }
    return send(gift);
}

void GiftRedemptions::resendPending() {
    for (const Pending& gift : pending()) {
        const bool onItsWay =
            std::any_of(inFlight_.begin(), inFlight_.end(),
                        [&](const auto& sent) { return sent.second == gift.requestId; });
        if (onItsWay) continue;
        rt::log("gift: request %s is asked for again", gift.requestId.c_str());
        send(gift);
    }
}

int GiftRedemptions::send(const Pending& gift) {
    const int token = OnlineConnector::shared().getGift(getMarketID(), getPackageName(), gift.code,
                                                        gift.requestId);
    inFlight_.emplace(token, gift.requestId);
    return token;
}

void GiftRedemptions::settle(bool ok, const RapidJsonNode& answer) {
    answerToast_ = {};
    const auto sent = inFlight_.find(OnlineConnector::shared().answeringGiftRequest());
    if (sent == inFlight_.end()) return;
    const std::string requestId = sent->second;
    inFlight_.erase(sent);
    GameManager& profile = GameManager::shared();
    if (OnlineConnector::shared().answeringUnsentGift()) {
        // The server never saw it: nothing is booked, nothing is owed.
        profile.change([&] { drop(requestId); });
        answerToast_ =
            OnlineConnector::shared().connectionState() == kConnectionOffline
                ? giftRefused(kGiftOfflineKey, "无法连接服务器，礼包码未发送，请稍后再试。")
                : giftRefused(kGiftNotSignedInKey, "登录服务器失败，礼包码未发送，请稍后再试。");
    } else if (!answer.node("code").isInt()) {
        // No answer of the server's (no connection, a proxy's page): the code
        // may be booked, so it stays pending and is asked for again.
        rt::log("gift: request %s got no answer; it stays pending", requestId.c_str());
        answerToast_ =
            giftRefused(kGiftUnreachableKey, "无法连接服务器。礼包码已保留，稍后会再次兑换。");
    } else if (!ok) {
        profile.change([&] { drop(requestId); });
        answerToast_ = applyGiftAnswer(false, answer);
    } else {
        answerToast_ = grantOnce(requestId, answer);
    }
}

GiftToast GiftRedemptions::grantOnce(const std::string& requestId, const RapidJsonNode& answer) {
    GiftToast toast = giftGrantedBefore();
    GameManager::shared().change([&] {
        if (rt::settings().getBool(grantedKey(requestId), false)) {
            rt::log("gift: request %s was granted before; not again", requestId.c_str());
        } else {
            toast = applyGiftAnswer(true, answer);
            rt::settings().setBool(grantedKey(requestId), true);
        }
        drop(requestId);
    });
    return toast;
}
