#include "platform/Markets.h"

#include <rapidjson/document.h>

#include "runtime/Log.h"
#include "runtime/TaskQueue.h"

Markets& Markets::shared() {
    static Markets markets;
    return markets;
}

Markets::Markets() : marketId_("apple"), packageName_(kDefaultPackageName), debugMode_("debug") {}

std::string Markets::marketId() const {
    std::lock_guard lock(mutex_);
    return marketId_;
}

std::string Markets::packageName() const {
    std::lock_guard lock(mutex_);
    return packageName_;
}

std::string Markets::debugMode() const {
    std::lock_guard lock(mutex_);
    return debugMode_;
}

void Markets::setMarketId(std::string_view id) {
    std::lock_guard lock(mutex_);
    marketId_ = id;
}

void Markets::setPackageName(std::string_view name) {
    std::lock_guard lock(mutex_);
    packageName_ = name;
}

void Markets::setDebugMode(std::string_view mode) {
    std::lock_guard lock(mutex_);
    debugMode_ = mode;
}

std::string getMarketID() {
    return Markets::shared().marketId();
}
void setMarket(std::string_view id) {
    Markets::shared().setMarketId(id);
}
std::string getPackageName() {
    return Markets::shared().packageName();
}
std::string getDebugMode() {
    return Markets::shared().debugMode();
}
void setDebugMode(std::string_view mode) {
    Markets::shared().setDebugMode(mode);
}

void setPackageName(std::string_view name) {
    Markets::shared().setPackageName(name);
    const std::string text(name);
    rt::log("the current packageName is %s", text.c_str());
}

namespace {

std::mutex& loginMutex() {
    static std::mutex mutex;
    return mutex;
}

LoginHandler& loginSlot() {
    static LoginHandler handler;
    return handler;
}

std::string textMember(const rapidjson::Document& document, const char* name) {
    if (!document.IsObject()) return {};
    const auto member = document.FindMember(name);
    if (member == document.MemberEnd() || !member->value.IsString()) return {};
    return {member->value.GetString(), member->value.GetStringLength()};
}

}  // namespace

void setLoginHandler(LoginHandler handler) {
    std::lock_guard lock(loginMutex());
    loginSlot() = std::move(handler);
}

void startLogin(std::string_view userJson) {
    rapidjson::Document document;
    // Iterative parsing: deeply nested host text must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(userJson.data(), userJson.size());
    const std::string userId = textMember(document, "userId");
    const std::string userName = textMember(document, "userName");
    rt::mainThreadQueue().post([userId, userName] {
        LoginHandler handler;
        {
            std::lock_guard lock(loginMutex());
            handler = loginSlot();
        }
        if (!handler) {
            rt::log("startLogin: no login service, user %s dropped", userId.c_str());
            return;
        }
        handler(userId, userName, getMarketID());
    });
}
