#include "platform/Markets.h"

#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "platform/DebugIDs.h"
#include "runtime/TaskQueue.h"

using rt::testing::LogCapture;

namespace {

TEST(MarketsTest, StartsWithTheDocumentedValues) {
    const Markets markets;
    EXPECT_EQ(markets.marketId(), "apple");
    EXPECT_EQ(markets.debugMode(), "debug");
    EXPECT_EQ(markets.packageName(), kDefaultPackageName);
    const DebugIDs ids;
    EXPECT_EQ(ids.deviceId(), kNoDeviceId);
    EXPECT_TRUE(ids.testDevices().empty());
}

TEST(MarketsTest, SettersReplaceAndLog) {
    LogCapture log;
    setMarket("market-a");
    setPackageName("org.example.chess");
    setDebugMode("release");
    setDeviceID("device-1");
    EXPECT_EQ(getMarketID(), "market-a");
    EXPECT_EQ(getPackageName(), "org.example.chess");
    EXPECT_EQ(getDebugMode(), "release");
    EXPECT_EQ(getDeviceID(), "device-1");
    EXPECT_TRUE(log.contains("the current packageName is org.example.chess"));
}

TEST(MarketsTest, TestDevicesAreASet) {
    LogCapture log;
    DebugIDs ids;
    ids.addTestDevice("b");
    ids.addTestDevice("a");
    ids.addTestDevice("b");
    EXPECT_EQ(ids.testDevices(), (std::set<std::string>{"a", "b"}));
    addTestDevice(kNoDeviceId);
    EXPECT_TRUE(log.contains("support addTestDevice id = <no device id reported by host>"));
    EXPECT_TRUE(DebugIDs::shared().testDevices().contains(std::string(kNoDeviceId)));
}

struct LoginCase {
    std::string json;
    std::string userId;
    std::string userName;
};

TEST(StartLoginTest, ReadsUserOrFallsBackToEmpty) {
    const LoginCase cases[] = {
        {R"({"userId":"u-17","userName":"棋手"})", "u-17", "棋手"},
        {R"({"userId":17,"userName":true})", "", ""},
        {R"({"userName":"only"})", "", "only"},
        {"not json", "", ""},
        {"", "", ""},
        {R"(["userId","u"])", "", ""},
        {R"({"userId":"u","userName":"a\u0000b"})", "u", std::string("a\0b", 3)},
        {R"({"userId":"cut)", "", ""},
        {std::string(200000, '['), "", ""},
    };
    std::vector<LoginCase> seen;
    setLoginHandler([&](const std::string& id, const std::string& name, const std::string&) {
        seen.push_back({"", id, name});
    });
    for (const LoginCase& c : cases) {
        seen.clear();
        startLogin(c.json);
        EXPECT_TRUE(seen.empty()) << "login must wait for the main thread";
        rt::mainThreadQueue().runPending();
        ASSERT_EQ(seen.size(), 1u) << c.json.substr(0, 40);
        EXPECT_EQ(seen[0].userId, c.userId) << c.json.substr(0, 40);
        EXPECT_EQ(seen[0].userName, c.userName) << c.json.substr(0, 40);
    }
    setLoginHandler({});
}

TEST(StartLoginTest, LoginFromTheHostThreadRunsOnTheMainThreadWithTheMarket) {
    std::thread::id loginThread;
    std::string channel;
    setLoginHandler([&](const std::string&, const std::string&, const std::string& market) {
        loginThread = std::this_thread::get_id();
        channel = market;
    });
    std::thread host([] {
        setMarket("market-login");
        startLogin(R"({"userId":"u","userName":"n"})");
    });
    host.join();
    rt::mainThreadQueue().runPending();
    EXPECT_EQ(loginThread, std::this_thread::get_id());
    EXPECT_EQ(channel, "market-login");
    setLoginHandler({});
}

TEST(StartLoginTest, WithoutLoginServiceTheLoginIsDropped) {
    setLoginHandler({});
    LogCapture log;
    startLogin(R"({"userId":"u-9"})");
    rt::mainThreadQueue().runPending();
    EXPECT_TRUE(log.contains("startLogin: no login service, user u-9 dropped"));
}

}  // namespace
