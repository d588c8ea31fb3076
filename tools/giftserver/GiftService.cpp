#include "GiftService.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdio>
#include <optional>

#include "GiftStore.h"

namespace {

// Answer codes besides 0 (success); the client only tells 0 from the rest.
enum AnswerCode {
    kOk = 0,
    kMissingField = 1,
    kUnknownCode = 2,
    kUsedCode = 3,
    kUnknownUser = 4,
    kServerFault = 5
};

// Clients make theirs of 32 hex digits; a longer one is no client's.
constexpr size_t kMaxRequestIdBytes = 64;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void key(Writer& writer, const char* name) {
    writer.Key(name);
}

void text(Writer& writer, const char* name, const std::string& value) {
    key(writer, name);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void number(Writer& writer, const char* name, int64_t value) {
    key(writer, name);
    writer.Int64(value);
}

std::string refusal(AnswerCode code, const std::string& message) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    number(writer, "code", code);
    text(writer, "msg", message);
    writer.EndObject();
    return buffer.GetString();
}

std::string loginAnswer(int64_t userId) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    number(writer, "code", kOk);
    text(writer, "msg", "登录成功");
    number(writer, "result", userId);
    writer.EndObject();
    return buffer.GetString();
}

std::string grantAnswer(const Grants& grants) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    number(writer, "code", kOk);
    text(writer, "msg", "兑换成功");
    key(writer, "result");
    writer.StartObject();
    key(writer, "info");
    writer.StartObject();
    number(writer, "hint_times", grants.hints);
    number(writer, "takeback_times", grants.takebacks);
    number(writer, "golds", grants.golds);
    writer.EndObject();
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

std::string userRedeemer(int64_t userId) {
    return "user:" + std::to_string(userId);
}

std::string anonymousRedeemer(const std::string& channel, const std::string& packageName) {
    // The channel's length keeps ("ab", "c") apart from ("a", "bc").
    return "anonymous:" + std::to_string(channel.size()) + ":" + channel + packageName;
}

std::string field(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

std::optional<int64_t> userIdOf(const std::string& text) {
    int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (error != std::errc() || stop != end || id < 0) return std::nullopt;
    return id;
}

void answer(httplib::Response& response, const std::string& json) {
    response.set_content(json, "application/json; charset=utf-8");
}

std::string login(GiftStore& store, const httplib::Request& request) {
    const std::string alias = field(request, "alias_user_id");
    if (alias.empty()) return refusal(kMissingField, "缺少用户标识");
    const std::optional<int64_t> id =
        store.login(alias, field(request, "username"), field(request, "channel"));
    return id ? loginAnswer(*id) : refusal(kServerFault, "服务器繁忙，请稍后再试");
}

std::string verifyCode(GiftStore& store, const httplib::Request& request) {
    const std::string code = field(request, "code");
    if (code.empty()) return refusal(kMissingField, "礼包码不能为空");
    if (field(request, "request_id").size() > kMaxRequestIdBytes)
        return refusal(kMissingField, "请求标识无效");

    std::string redeemer;
    if (request.has_param("user_id")) {
        const std::optional<int64_t> userId = userIdOf(field(request, "user_id"));
        if (!userId || !store.userExists(*userId)) return refusal(kUnknownUser, "用户不存在");
        redeemer = userRedeemer(*userId);
    } else {
        redeemer = anonymousRedeemer(field(request, "channel"), field(request, "package_name"));
    }

    Grants grants;
    switch (store.redeem(code, redeemer, field(request, "request_id"), grants)) {
        case Redemption::Granted:
            return grantAnswer(grants);
        case Redemption::UnknownCode:
            return refusal(kUnknownCode, "礼包码不存在");
        case Redemption::AlreadyUsed:
            return refusal(kUsedCode, "礼包码已使用");
        case Redemption::StoreFailed:
            break;
    }
    return refusal(kServerFault, "服务器繁忙，请稍后再试");
}

}  // namespace

void addGiftRoutes(httplib::Server& server, GiftStore& store) {
    server.Post("/user/login",
                [&store](const httplib::Request& request, httplib::Response& response) {
                    answer(response, login(store, request));
                });
    server.Post("/gamesGift/verifyCode",
                [&store](const httplib::Request& request, httplib::Response& response) {
                    answer(response, verifyCode(store, request));
                });
    // Form values (gift codes among them) stay out of the log.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::fprintf(stderr, "giftserver: %s %s -> %d\n", request.method.c_str(),
                     request.path.c_str(), response.status);
    });
}
