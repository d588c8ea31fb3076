#include "online/OnlineConnector.h"

#include <cstdlib>

#include "online/GiftRedemptions.h"
#include "platform/Markets.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/TaskQueue.h"

const char* releaseServerUrl() {
    return XQ_RELEASE_SERVER_URL;
}
const char* debugServerUrl() {
    return XQ_DEBUG_SERVER_URL;
}

namespace {

// The code is a credential: log lines never show it.
std::string loggedForm(const FormFields& fields) {
    return maskedFormText(fields, {"code"});
}

// Only a whole 0 accepts: a "code" of 0.5, -0.9 or 1e-400 reads as 0 once
// truncated, but is no answer the server gives.
bool accepted(const RapidJsonNode& answer) {
    return answer.node("code").isInt() && answer.get<int32_t>("code") == 0;
}

}  // namespace

void OnlineConnector::onCreate() {
    const char* local = std::getenv(kServerUrlVariable);
    if (local && *local)
        baseUrl_ = local;
    else
        baseUrl_ = getDebugMode() == "debug" ? debugServerUrl() : releaseServerUrl();
    rt::log("url : %s", baseUrl_.c_str());
}

void OnlineConnector::login(const std::string& userId, const std::string& userName,
                            const std::string& channel) {
    userName_ = userName;
    ++loginsInFlight_;
    request(baseUrl_ + "user/login",
            {{"alias_user_id", userId}, {"username", userName}, {"channel", channel}},
            [this](const std::string& answer, double) {
                responseLogin(answer);
                loginFailed_ = serverUserId_ == -1;
                if (--loginsInFlight_ == 0) sendWaitingGifts();
            });
}

int OnlineConnector::getGift(const std::string& channel, const std::string& packageName,
                             const std::string& code, const std::string& requestId) {
    const int token = ++lastGiftRequest_;
    auto send = [this, channel, packageName, code, requestId, token] {
        if (loginFailed_) {
            // Told later, as an answer would be, so the caller has the token.
            rt::mainThreadQueue().post([this, token] { refuseUnsentGift(token); });
            return;
        }
        FormFields fields{{"channel", channel}, {"package_name", packageName}, {"code", code}};
        if (serverUserId_ != -1) fields.emplace_back("user_id", std::to_string(serverUserId_));
        if (!requestId.empty()) fields.emplace_back("request_id", requestId);
        rt::log("post data :%s", loggedForm(fields).c_str());
        request(baseUrl_ + "gamesGift/verifyCode", fields,
                [this, token](const std::string& answer, double) {
                    answeringGiftRequest_ = token;
                    responseGetGift(answer);
                    answeringGiftRequest_ = 0;
                });
    };
    // Sent before the login answered, a code would be redeemed without the
    // player's id (and could be redeemed again with it).
    if (loginsInFlight_ > 0) {
        rt::log("gift request %d waits for the login answer", token);
        waitingGifts_.push_back(std::move(send));
    } else {
        send();
    }
    return token;
}

void OnlineConnector::refuseUnsentGift(int token) {
    rt::log("gift request %d not sent: the login got no player id", token);
    answeringGiftRequest_ = token;
    answeringUnsentGift_ = true;
    giftObservers.notify(false, RapidJsonNode());
    answeringUnsentGift_ = false;
    answeringGiftRequest_ = 0;
}

void OnlineConnector::sendWaitingGifts() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingGifts_);
    for (auto& send : waiting) send();
}

void OnlineConnector::request(const std::string& url, const FormFields& fields,
                              AnswerHandler handler) {
    rt::log("s: %s", loggedForm(fields).c_str());
    requestStart_ = std::clock();
    rt::Http& client = http_ ? *http_ : rt::http();
    client.post(url, formText(fields),
                [this, handler = std::move(handler)](const rt::HttpResponse& answer) {
                    response(answer, handler);
                });
}

void OnlineConnector::response(const rt::HttpResponse& answer, const AnswerHandler& handler) {
    updateConnection(answer.succeeded);
    // A refusal may come with another status than 2xx: its text is still the
    // server's answer (its "msg" is shown), though never an acceptance.
    std::string text = answer.status > 0 ? answer.body : std::string();
    if (text.size() > kMaxAnswerBytes) {
        rt::log("r: answer of %zu bytes is too large, dropped", text.size());
        text.clear();
    } else {
        rt::log("r: %s", text.c_str());
    }
    answerSucceeded_ = answer.succeeded;
    handler(text, static_cast<double>(std::clock() - requestStart_) / CLOCKS_PER_SEC);
    answerSucceeded_ = true;
}

void OnlineConnector::updateConnection(bool succeeded) {
    const int32_t before = connectionState_;
    connectionState_ = succeeded ? kConnectionOnline : kConnectionOffline;
    if (before == kConnectionOnline && !succeeded) connectionObservers.notify(false);
    if (before == kConnectionOffline && succeeded) connectionObservers.notify(true);
}

void OnlineConnector::responseLogin(const std::string& answer) {
    RapidJsonNode json;
    if (!json.parse(answer) || !answerSucceeded_ || !accepted(json)) return;
    // Without a numeric id the login told nothing about who we are.
    if (!json.node("result").isInt()) return;
    serverUserId_ = json.get<int32_t>("result");
}

void OnlineConnector::responseGetGift(const std::string& answer) {
    RapidJsonNode json;
    const bool ok = json.parse(answer) && answerSucceeded_ && accepted(json);
    giftObservers.notify(ok, json);
}

void connectHostLogin() {
    setLoginHandler(
        [](const std::string& userId, const std::string& userName, const std::string& market) {
            OnlineConnector::shared().login(userId, userName, market);
            // They wait for this login's answer, so they carry the player's id.
            GiftRedemptions::shared().resendPending();
        });
}
