#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "online/FormText.h"
#include "online/Observers.h"
#include "online/RapidJsonNode.h"
#include "ui/Singlton.h"

namespace rt {
class Http;
struct HttpResponse;
}  // namespace rt

// What the connector knows of the game server's reachability.
constexpr int32_t kConnectionUnknown = 0;
constexpr int32_t kConnectionOnline = 1;
constexpr int32_t kConnectionOffline = 2;

// The server's answers are a few hundred bytes; anything far larger is not
// one of them and is not parsed.
constexpr size_t kMaxAnswerBytes = 256 * 1024;

// Environment variable naming a server that replaces the built-in addresses
// (a local gift server, for instance).
constexpr const char* kServerUrlVariable = "XQ_GAME_SERVER_URL";

// The game's web server: form-encoded POST requests, JSON answers, and the
// observers told about reachability and gift-code outcomes. Main thread only:
// requests are made there and answers arrive there.
class OnlineConnector : public Singlton<OnlineConnector> {
public:
    using AnswerHandler = std::function<void(const std::string& answer, double seconds)>;

    // Picks the base address: the environment's, else the debug server when
    // the host runs in debug mode, else the release server.
    void onCreate() override;

    void login(const std::string& userId, const std::string& userName, const std::string& channel);
    // Returns the request's token (from 1 up). While a login is on its way
    // the request waits for its answer, so it carries the player's id; after
    // a login that got no id the code is not sent at all (it would be booked
    // without the player), and the observers are told so at once. A
    // `requestId` goes with the code, so that asking again after a lost
    // answer gets the same grant.
    int getGift(const std::string& channel, const std::string& packageName, const std::string& code,
                const std::string& requestId = {});
    // The token of the gift request whose answer the gift observers are
    // being told; 0 outside that.
    int answeringGiftRequest() const { return answeringGiftRequest_; }
    // Whether the request being answered was never sent (no login).
    bool answeringUnsentGift() const { return answeringUnsentGift_; }

    // POSTs `fields` to `url`; `handler` gets the answer text (empty when
    // the exchange failed) and the processor seconds since the request.
    void request(const std::string& url, const FormFields& fields, AnswerHandler handler);
    void response(const rt::HttpResponse& answer, const AnswerHandler& handler);

    void responseLogin(const std::string& answer);
    void responseGetGift(const std::string& answer);

    const std::string& baseUrl() const { return baseUrl_; }
    // The address every request path is appended to; ends with "/".
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }
    // The client requests go through; the process-wide one unless replaced.
    void setHttp(rt::Http& client) { http_ = &client; }

    const std::string& userName() const { return userName_; }
    int32_t serverUserId() const { return serverUserId_; }
    int32_t connectionState() const { return connectionState_; }

    Observers<bool> connectionObservers;
    Observers<bool, const RapidJsonNode&> giftObservers;

private:
    void updateConnection(bool succeeded);
    void sendWaitingGifts();
    void refuseUnsentGift(int token);

    rt::Http* http_ = nullptr;
    std::string baseUrl_;
    std::string userName_;
    int32_t serverUserId_ = -1;
    int32_t connectionState_ = kConnectionUnknown;
    std::clock_t requestStart_ = 0;
    int loginsInFlight_ = 0;
    int lastGiftRequest_ = 0;
    int answeringGiftRequest_ = 0;
    bool answeringUnsentGift_ = false;
    bool loginFailed_ = false;  // a login answered, and no login ever gave an id
    std::vector<std::function<void()>> waitingGifts_;
    // Whether the answer being handled came with a 2xx status; answers
    // handed in directly count as such.
    bool answerSucceeded_ = true;
};

// Hands the host's signed-in user (Markets' startLogin) to the connector's
// login. Called once at launch.
void connectHostLogin();

// The server addresses the build was made with.
const char* releaseServerUrl();
const char* debugServerUrl();
