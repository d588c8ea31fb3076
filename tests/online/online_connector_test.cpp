#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectorFixture.h"
#include "GiftServerProcess.h"
#include "LogCapture.h"
#include "ScriptedServer.h"
#include "game/GameManager.h"
#include "online/GiftGrants.h"
#include "online/OnlineConnector.h"
#include "platform/Markets.h"

using rt::testing::LogCapture;

namespace {

// Against the gift server program.
class GiftServerTest : public ConnectorFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.url().empty()) << "the gift server did not start";
        connector.setBaseUrl(server.url());
    }

    GiftServerProcess server;
};

TEST_F(GiftServerTest, LoginSetsTheServerUserIdPerHostUser) {
    EXPECT_EQ(connector.serverUserId(), -1);
    ASSERT_TRUE(loginAs("host-user-1"));
    const int32_t first = connector.serverUserId();
    EXPECT_GT(first, 0);
    EXPECT_EQ(connector.userName(), "棋手");
    EXPECT_EQ(connector.connectionState(), kConnectionOnline);

    OnlineConnector other;
    other.setBaseUrl(server.url());
    other.login("host-user-2", "", "apple");
    ASSERT_TRUE(runMainThreadUntil([&] { return other.serverUserId() != -1; }));
    EXPECT_NE(other.serverUserId(), first);

    OnlineConnector again;
    again.setBaseUrl(server.url());
    again.login("host-user-1", "改名", "apple");
    ASSERT_TRUE(runMainThreadUntil([&] { return again.serverUserId() != -1; }));
    EXPECT_EQ(again.serverUserId(), first);
}

TEST_F(GiftServerTest, ARefusedLoginKeepsTheServerUserId) {
    ASSERT_TRUE(loginAs("host-user-1"));
    const int32_t id = connector.serverUserId();
    LogCapture log;
    connector.login("", "", "apple");  // the server knows no user without an id
    ASSERT_TRUE(runMainThreadUntil([&] {
        for (const std::string& line : log.lines())
            if (line.starts_with("r: ")) return true;
        return false;
    }));
    EXPECT_EQ(connector.serverUserId(), id);
}

TEST_F(GiftServerTest, ACodeGrantsOnceThenTheServersRefusalIsShown) {
    ASSERT_EQ(server.addCode("SPRING-2027", 2, 0, 100), 0);
    ASSERT_TRUE(loginAs("host-user-1"));
    GameManager& profile = GameManager::shared();
    const int32_t hints = profile.getHintRest();
    const int32_t takebacks = profile.getTakebackRest();
    const int32_t gold = profile.getGold();

    connector.getGift("apple", "org.example.chess", "SPRING-2027");
    ASSERT_TRUE(waitForGifts(1));
    ASSERT_TRUE(gifts[0].ok);
    const GiftToast granted = applyGiftAnswer(gifts[0].ok, gifts[0].answer);
    EXPECT_EQ(granted.title, "兑换成功");
    EXPECT_EQ(granted.message, "\n提示次数: 2\n金币数: 100");
    EXPECT_EQ(profile.getHintRest(), hints + 2);
    EXPECT_EQ(profile.getTakebackRest(), takebacks);
    EXPECT_EQ(profile.getGold(), gold + 100);

    connector.getGift("apple", "org.example.chess", "SPRING-2027");
    ASSERT_TRUE(waitForGifts(2));
    EXPECT_FALSE(gifts[1].ok);
    const GiftToast refused = applyGiftAnswer(gifts[1].ok, gifts[1].answer);
    EXPECT_EQ(refused.title, "兑换失败");
    EXPECT_EQ(refused.message, "礼包码已使用");
    EXPECT_EQ(profile.getHintRest(), hints + 2);
    EXPECT_EQ(profile.getGold(), gold + 100);

    connector.getGift("apple", "org.example.chess", "NO-SUCH-CODE");
    ASSERT_TRUE(waitForGifts(3));
    EXPECT_FALSE(gifts[2].ok);
    EXPECT_EQ(gifts[2].msg, "礼包码不存在");
}

// A code sent while the login is on its way waits for its answer, so the
// server learns who redeems it.
TEST_F(GiftServerTest, AGiftAskedForDuringTheLoginCarriesThePlayersId) {
    ASSERT_EQ(server.addCode("EARLY", 1, 0, 0), 0);
    rt::testing::LogCapture log;
    connector.login("host-user-7", "棋手", "apple");
    connector.getGift("apple", "org.example.chess", "EARLY");
    EXPECT_EQ(log.countContaining("waits for the login answer"), 1u);
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_TRUE(gifts[0].ok);
    ASSERT_NE(connector.serverUserId(), -1);
    EXPECT_EQ(log.countContaining("&user_id=" + std::to_string(connector.serverUserId())), 2u)
        << "the post data and the request";
}

// A client whose answer was lost asks again with the same request id and
// gets the grant the server booked; any other request finds the code used.
TEST_F(GiftServerTest, ARepeatedRequestIdGetsTheSameGrantAndNoOtherRequestDoes) {
    ASSERT_EQ(server.addCode("ONCE", 1, 2, 30), 0);
    ASSERT_TRUE(loginAs("host-user-3"));
    const char* requests[] = {"0123456789abcdef0123456789abcdef",
                              "0123456789abcdef0123456789abcdef",
                              "fedcba9876543210fedcba9876543210", ""};
    for (const char* requestId : requests)
        connector.getGift("apple", "org.example.chess", "ONCE", requestId);
    ASSERT_TRUE(waitForGifts(4));
    for (int i : {0, 1}) {
        EXPECT_TRUE(gifts[i].ok) << i;
        EXPECT_EQ(gifts[i].answer.node("result").node("info").get<int32_t>("golds"), 30) << i;
    }
    for (int i : {2, 3}) {
        EXPECT_FALSE(gifts[i].ok) << i;
        EXPECT_EQ(gifts[i].msg, "礼包码已使用") << i;
    }
}

// A login that got no id: a code sent now would be booked without the
// player and could be redeemed again once they are known, so it is not sent.
TEST_F(GiftServerTest, NoCodeIsSentAfterALoginThatGotNoId) {
    ASSERT_EQ(server.addCode("KEPT", 0, 0, 10), 0);
    ScriptedServer refusing({.status = 200, .body = R"({"code":5,"msg":"busy"})"});
    connector.setBaseUrl(refusing.url());
    connector.login("host-user-4", "棋手", "apple");
    connector.getGift("apple", "org.example.chess", "KEPT");
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_FALSE(gifts[0].ok);
    EXPECT_TRUE(gifts[0].answer.size() == 0);

    connector.setBaseUrl(server.url());
    ASSERT_TRUE(loginAs("host-user-4"));
    connector.getGift("apple", "org.example.chess", "KEPT");
    ASSERT_TRUE(waitForGifts(2));
    EXPECT_TRUE(gifts[1].ok) << "the code was never booked: " << gifts[1].msg;
}

TEST_F(GiftServerTest, AnotherUserMayRedeemTheSameCode) {
    ASSERT_EQ(server.addCode("FOR-ALL", 1, 1, 1), 0);
    ASSERT_TRUE(loginAs("host-user-1"));
    connector.getGift("apple", "org.example.chess", "FOR-ALL");
    ASSERT_TRUE(waitForGifts(1));

    OnlineConnector other;
    other.setBaseUrl(server.url());
    other.login("host-user-2", "", "apple");
    ASSERT_TRUE(runMainThreadUntil([&] { return other.serverUserId() != -1; }));
    bool otherOk = false;
    bool told = false;
    other.giftObservers.add(1, [&](bool ok, const RapidJsonNode&) { otherOk = ok, told = true; });
    other.getGift("apple", "org.example.chess", "FOR-ALL");
    ASSERT_TRUE(runMainThreadUntil([&] { return told; }));
    EXPECT_TRUE(gifts[0].ok);
    EXPECT_TRUE(otherOk);
}

TEST_F(GiftServerTest, AUserIdTheServerNeverGaveIsRefused) {
    ASSERT_EQ(server.addCode("GIFT", 1, 0, 0), 0);
    connector.responseLogin(R"({"code":0,"result":4242})");
    connector.getGift("apple", "org.example.chess", "GIFT");
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_FALSE(gifts[0].ok);
    EXPECT_EQ(gifts[0].msg, "用户不存在");
}

TEST_F(GiftServerTest, AValueWithAmpersandEqualsAndBlanksArrivesAsOneField) {
    const std::string code = "A&B = C&code=D";
    ASSERT_EQ(server.addCode(code, 0, 3, 0), 0);
    ASSERT_EQ(server.addCode("A", 0, 1, 0), 0);
    connector.getGift("apple", "org.example.chess", code);
    ASSERT_TRUE(waitForGifts(1));
    ASSERT_TRUE(gifts[0].ok) << gifts[0].msg;
    EXPECT_EQ(gifts[0].answer.node("result").node("info").get<int32_t>("takeback_times"), 3);
}

TEST_F(GiftServerTest, LogsCarryTheFormTextWithTheCodeMasked) {
    ASSERT_EQ(server.addCode("SECRET-CODE", 1, 0, 0), 0);
    LogCapture log;
    connector.getGift("apple", "org.example.chess", "SECRET-CODE");
    ASSERT_TRUE(waitForGifts(1));
    ASSERT_TRUE(loginAs("host-user-1"));
    connector.getGift("apple", "org.example.chess", "SECRET-CODE");
    ASSERT_TRUE(waitForGifts(2));

    // Before a login no user id goes with the request; after one it does.
    const std::string anonymous = "channel=apple&package_name=org.example.chess&code=***";
    const std::string loggedIn = anonymous + "&user_id=" + std::to_string(connector.serverUserId());
    EXPECT_TRUE(log.contains("post data :" + anonymous));
    EXPECT_TRUE(log.contains("s: " + anonymous));
    EXPECT_TRUE(log.contains("post data :" + loggedIn));
    EXPECT_TRUE(
        log.contains("s: alias_user_id=host-user-1&username=%E6%A3%8B%E6%89%8B&channel=apple"));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("SECRET-CODE"), std::string::npos) << line;
    // Both requests were granted: the anonymous one counts against the
    // channel and package, the second against the user.
    EXPECT_TRUE(gifts[0].ok);
    EXPECT_TRUE(gifts[1].ok);
}

TEST_F(GiftServerTest, AnonymousRequestsOfOneBuildShareARedemption) {
    ASSERT_EQ(server.addCode("ONCE", 1, 0, 0), 0);
    connector.getGift("apple", "org.example.chess", "ONCE");
    connector.getGift("apple", "org.example.chess", "ONCE");
    connector.getGift("apple", "org.example.other", "ONCE");
    ASSERT_TRUE(waitForGifts(3));
    EXPECT_TRUE(gifts[0].ok);
    EXPECT_FALSE(gifts[1].ok);
    EXPECT_EQ(gifts[1].msg, "礼包码已使用");
    EXPECT_TRUE(gifts[2].ok);
}

TEST_F(GiftServerTest, TheHostsLoginReachesTheServer) {
    // The host's user arrives on its own thread through the market record.
    connectHostLogin();
    OnlineConnector& shared = OnlineConnector::shared();
    shared.setBaseUrl(server.url());
    startLogin(R"({"userId":"host-9","userName":"玩家"})");
    EXPECT_TRUE(runMainThreadUntil([&] { return shared.serverUserId() != -1; }));
    EXPECT_EQ(shared.userName(), "玩家");
    setLoginHandler({});
}

// Connection observers across a server that comes and goes.
TEST_F(GiftServerTest, ConnectionObserversHearOnlyOfChanges) {
    std::vector<std::string> told;
    connector.connectionObservers.add(
        2, [&](bool online) { told.push_back(online ? "2:on" : "2:off"); });
    connector.connectionObservers.add(
        1, [&](bool online) { told.push_back(online ? "1:on" : "1:off"); });
    const std::string up = server.url();
    const std::string down = deadServerUrl();

    struct Step {
        const std::string& url;
        int32_t state;
        std::vector<std::string> told;
    };
    const Step steps[] = {
        {up, kConnectionOnline, {}},  // the first answer tells nobody
        {up, kConnectionOnline, {}},    {down, kConnectionOffline, {"1:off", "2:off"}},
        {down, kConnectionOffline, {}}, {up, kConnectionOnline, {"1:on", "2:on"}},
    };
    int answered = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(answered);
        told.clear();
        connector.request(step.url + "gamesGift/verifyCode", {{"code", "x"}},
                          [&](const std::string&, double) { ++answered; });
        const int expected = answered + 1;
        ASSERT_TRUE(runMainThreadUntil([&] { return answered == expected; }));
        EXPECT_EQ(connector.connectionState(), step.state);
        EXPECT_EQ(told, step.told);
    }

    connector.connectionObservers.setSuspended(true);
    told.clear();
    connector.request(down + "user/login", {}, [&](const std::string&, double) { ++answered; });
    ASSERT_TRUE(runMainThreadUntil([&] { return answered == 6; }));
    EXPECT_EQ(connector.connectionState(), kConnectionOffline);
    EXPECT_TRUE(told.empty());
}

TEST(OnlineConnectorTest, TheFirstAnswerEvenAFailureTellsNobody) {
    OnlineConnector connector;
    int told = 0;
    connector.connectionObservers.add(1, [&](bool) { ++told; });
    connector.setBaseUrl(deadServerUrl());
    connector.login("u", "", "apple");
    ASSERT_TRUE(
        runMainThreadUntil([&] { return connector.connectionState() != kConnectionUnknown; }));
    EXPECT_EQ(connector.connectionState(), kConnectionOffline);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(connector.serverUserId(), -1);
}

// Answers the gift server never gives: each must be a refusal that grants
// nothing, delivered through the main thread's queue.
struct BadAnswerCase {
    const char* name;
    ScriptedServer::Answer answer;
};

class BadAnswerTest : public ConnectorFixture,
                      public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(BadAnswerTest, IsRefusedAndGrantsNothing) {
    ScriptedServer scripted(GetParam().answer);
    connector.setBaseUrl(scripted.url());
    GameManager& profile = GameManager::shared();
    const int32_t hints = profile.getHintRest();
    const int32_t gold = profile.getGold();

    connector.getGift("apple", "org.example.chess", "ANY");
    // The request is on its way; nothing is answered before the frame loop
    // drains the queue, however long the server takes.
    EXPECT_TRUE(gifts.empty());
    if (GetParam().answer.hold) {
        ASSERT_TRUE(runMainThreadUntil([&] { return scripted.reached(); }));
        EXPECT_TRUE(gifts.empty());
    }
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_FALSE(gifts[0].ok);
    const GiftToast toast = applyGiftAnswer(gifts[0].ok, gifts[0].answer);
    EXPECT_EQ(toast.title, "兑换失败");
    EXPECT_EQ(toast.message, "");
    EXPECT_EQ(profile.getHintRest(), hints);
    EXPECT_EQ(profile.getGold(), gold);
}

const std::string kGrantingAnswer = R"({"code":0,"result":{"info":{"hint_times":5,"golds":500}}})";

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(
        BadAnswerCase{"Malformed", {200, R"({"code":0,"result":{"info":)", false}},
        BadAnswerCase{"NotJson", {200, "<html><body>busy</body></html>", false}},
        BadAnswerCase{"Empty", {200, "", false}}, BadAnswerCase{"Null", {200, "null", false}},
        BadAnswerCase{"NoCode", {200, R"({"result":{"info":{"golds":500}}})", false}},
        BadAnswerCase{"CodeAsText",
                      {200, R"({"code":"0","result":{"info":{"golds":500}}})", false}},
        BadAnswerCase{"ServerError", {500, kGrantingAnswer, false}},
        BadAnswerCase{"FractionalCode",
                      {200, R"({"code":0.5,"result":{"info":{"golds":5}}})", false}},
        BadAnswerCase{"NegativeFractionalCode", {200, R"({"code":-0.9})", false}},
        BadAnswerCase{"TinyCode", {200, R"({"code":1e-400})", false}},
        BadAnswerCase{"TrailingText", {200, kGrantingAnswer + " and more", false}},
        BadAnswerCase{"TrailingNul", {200, kGrantingAnswer + std::string(1, '\0') + "x", false}},
        BadAnswerCase{"Huge", {200, kGrantingAnswer + std::string(8 << 20, ' '), false}},
        BadAnswerCase{"PastTheTimeOut", {200, kGrantingAnswer, true}}),
    [](const ::testing::TestParamInfo<BadAnswerCase>& info) {
        return std::string(info.param.name);
    });

// A server that refuses with another status than 2xx still says why; its
// text is shown, and an acceptance inside it counts for nothing.
TEST_F(ConnectorFixture, ARefusalWithAnErrorStatusShowsTheServersMessage) {
    ScriptedServer scripted({403, R"({"code":7,"msg":"礼包已过期"})"});
    connector.setBaseUrl(scripted.url());
    connector.getGift("apple", "org.example.chess", "OLD");
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_FALSE(gifts[0].ok);
    EXPECT_EQ(applyGiftAnswer(gifts[0].ok, gifts[0].answer).message, "礼包已过期");
}

TEST_F(ConnectorFixture, AServerThatIsDownIsARefusal) {
    connector.setBaseUrl(deadServerUrl());
    connector.getGift("apple", "org.example.chess", "ANY");
    EXPECT_TRUE(gifts.empty());
    ASSERT_TRUE(waitForGifts(1));
    EXPECT_FALSE(gifts[0].ok);
    EXPECT_EQ(gifts[0].answer.size(), 0u);
    EXPECT_EQ(connector.connectionState(), kConnectionOffline);
}

TEST_F(ConnectorFixture, SuspendedGiftObserversAreNotTold) {
    connector.giftObservers.setSuspended(true);
    connector.responseGetGift(R"({"code":0})");
    EXPECT_TRUE(gifts.empty());
    connector.giftObservers.setSuspended(false);
    connector.responseGetGift(R"({"code":0})");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_TRUE(gifts[0].ok);
}

struct LoginAnswerCase {
    const char* answer;
    int32_t userId;
};

TEST(OnlineConnectorTest, LoginAnswersSetTheUserIdOnlyWhenAccepted) {
    const LoginAnswerCase cases[] = {
        {R"({"code":0,"result":1234})", 1234},
        {R"({"code":5,"result":9})", 77},
        {"", 77},
        {"not json", 77},
        {R"({"code":0,"result":)", 77},
        {R"({"result":9})", 77},
        {R"({"code":0})", 77},
        {R"({"code":0,"result":"12"})", 77},
        {"[0]", 77},
    };
    for (const LoginAnswerCase& c : cases) {
        SCOPED_TRACE(c.answer);
        OnlineConnector connector;
        connector.responseLogin(R"({"code":0,"result":77})");
        connector.responseLogin(c.answer);
        EXPECT_EQ(connector.serverUserId(), c.userId);
    }
}

TEST(OnlineConnectorTest, TheBaseAddressFollowsTheDebugModeUnlessTheEnvironmentNamesOne) {
    LogCapture log;
    unsetenv(kServerUrlVariable);
    setDebugMode("debug");
    OnlineConnector debug;
    debug.onCreate();
    EXPECT_EQ(debug.baseUrl(), debugServerUrl());
    EXPECT_TRUE(log.contains(std::string("url : ") + debugServerUrl()));

    setDebugMode("release");
    OnlineConnector release;
    release.onCreate();
    EXPECT_EQ(release.baseUrl(), releaseServerUrl());
    EXPECT_TRUE(std::string(releaseServerUrl()).starts_with("https://"));

    setenv(kServerUrlVariable, "http://127.0.0.1:9/", 1);
    OnlineConnector local;
    local.onCreate();
    EXPECT_EQ(local.baseUrl(), "http://127.0.0.1:9/");
    unsetenv(kServerUrlVariable);
    setDebugMode("debug");
}

}  // namespace
