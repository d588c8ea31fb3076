#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "RecordingSystemUi.h"
#include "platform/AdsNetworks.h"
#include "platform/AdsPlugin.h"
#include "platform/RegisteredHost.h"
#include "runtime/Scheduler.h"
#include "runtime/TaskQueue.h"
#include "ui/Language.h"

using rt::testing::LogCapture;

namespace {

using Service = AdsPlugin::Service;
using Type = AdsPlugin::Type;

TEST(AdsPluginTest, ServiceNamesAreExact) {
    const std::pair<const char*, Service> names[] = {
        {"none", Service::None},
        {"admob", Service::AdMob},
        {"chartboost", Service::Chartboost},
        {"vungle", Service::Vungle},
        {"supersonic", Service::Supersonic},
        {"fyber", Service::Fyber},
        {"deltaDNA", Service::DeltaDNA},
        {"ogury", Service::Ogury},
        {"appodeal", Service::Appodeal},
        {"chartboostAdmob", Service::ChartboostAdmob},
        {"telecomPay", Service::TelecomPay},
        {"AdMob", Service::None},
        {"deltadna", Service::None},
        {"flurry", Service::None},
        {" admob", Service::None},
        {"", Service::None},
    };
    for (const auto& [text, service] : names) {
        EXPECT_EQ(AdsPlugin::strToService(text), service) << text;
    }
}

TEST(AdsPluginTest, LaunchWiringWithoutConfiguredServices) {
    AdsPlugin plugin;
    linkAdsPlugins(plugin, "", "", "");
    const AdsPlugin::ServicesTable expected = {
        {Type::Interstitial, {Service::None}},
        {Type::RewardVideo, {Service::None}},
        {Type::OfferWall, {Service::Supersonic, Service::None}},
        {Type::Statistic, {Service::Flurry}},
    };
    EXPECT_EQ(plugin.services(), expected);
}

TEST(AdsPluginTest, CombinedServiceSplitsOnlyForInterstitials) {
    AdsPlugin plugin;
    linkAdsPlugins(plugin, "chartboostAdmob", "chartboostAdmob", "fyber");
    const AdsPlugin::ServicesTable table = plugin.services();
    EXPECT_EQ(table.at(Type::Interstitial),
              (std::vector<Service>{Service::Chartboost, Service::AdMob}));
    EXPECT_EQ(table.at(Type::RewardVideo), std::vector<Service>{Service::ChartboostAdmob});
    EXPECT_EQ(table.at(Type::OfferWall),
              (std::vector<Service>{Service::Supersonic, Service::Fyber}));
    plugin.use(Type::Statistic, Service::Flurry);
    EXPECT_EQ(plugin.services().at(Type::Statistic),
              (std::vector<Service>{Service::Flurry, Service::Flurry}));
}

TEST(AdsPluginTest, RewardVideoAvailabilityAsksServicesInOrder) {
    platform::setJavaHost(nullptr);
    AdsPlugin plugin;
    EXPECT_FALSE(plugin.isRewardVideoAvailable());
    plugin.use(Type::RewardVideo, Service::Chartboost);
    plugin.use(Type::RewardVideo, Service::Vungle);
    EXPECT_FALSE(plugin.isRewardVideoAvailable());
    ads::Vungle::setAvailable(true);
    EXPECT_TRUE(plugin.isRewardVideoAvailable());
    ads::Vungle::nativeVungleAdUnavailable();
    EXPECT_FALSE(plugin.isRewardVideoAvailable());
    plugin.use(Type::RewardVideo, Service::Appodeal);
    EXPECT_TRUE(plugin.isRewardVideoAvailable());
}

class AdsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plugin_.addVideoStartObserver(2, [this] { seen_.push_back("start-2"); });
        plugin_.addVideoStartObserver(1, [this] { seen_.push_back("start-1"); });
        plugin_.addVideoResultObserver(
            1, [this](bool watched) { seen_.push_back(watched ? "watched" : "failed"); });
    }

    AdsPlugin plugin_;
    std::vector<std::string> seen_;
};

TEST_F(AdsEventsTest, NoticesFromTheHostThreadWaitForTheTimer) {
    std::thread host([this] {
        plugin_.onVideoFinihed(AdsPlugin::Result::Ok, 3);
        plugin_.onVideoFinihed(AdsPlugin::Result::Fail, 0);
        plugin_.onVideoStarted();
    });
    host.join();
    EXPECT_TRUE(seen_.empty());
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, (std::vector<std::string>{"watched", "failed", "start-1", "start-2"}));
    seen_.clear();
    plugin_.deliverEvents();
    EXPECT_TRUE(seen_.empty());
}

TEST_F(AdsEventsTest, SuspendedObserversMissTheirNotices) {
    plugin_.setVideoStartSuspended(true);
    plugin_.onVideoStarted();
    plugin_.onVideoFinihed(AdsPlugin::Result::Ok, 0);
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, std::vector<std::string>{"watched"});
    plugin_.setVideoStartSuspended(false);
    plugin_.setVideoResultSuspended(true);
    plugin_.onVideoStarted();
    plugin_.onVideoFinihed(AdsPlugin::Result::Ok, 0);
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, (std::vector<std::string>{"watched", "start-1", "start-2"}));
}

TEST_F(AdsEventsTest, NoOffersShowsTheMessageAtOnceAndFailsLater) {
    SystemUiScope scope;
    plugin_.onVideoNoOffers();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Language::shared().string("novideoads_now"), ""}};
    EXPECT_EQ(scope.ui->messages(), expected);
    EXPECT_TRUE(seen_.empty());
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, std::vector<std::string>{"failed"});
}

TEST_F(AdsEventsTest, ObserverMayReportANoticeWhileBeingCalled) {
    plugin_.addVideoResultObserver(5, [this](bool) { plugin_.onVideoStarted(); });
    plugin_.onVideoFinihed(AdsPlugin::Result::Ok, 0);
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, std::vector<std::string>{"watched"});
    plugin_.deliverEvents();
    EXPECT_EQ(seen_, (std::vector<std::string>{"watched", "start-1", "start-2"}));
}

TEST(AdsPluginHostTest, RequestsCallTheHostActivity) {
    auto host = std::make_shared<platform::RegisteredHost>();
    std::vector<std::string> called;
    const char* methods[] = {"showBanner", "hideBanner",      "showVideo",
                             "showInstl",  "showMoreApp",     "exitGame",
                             "isTimeOut",  "openUserPrivacy", "openUserAgreement",
                             "privacy",    "agreement",       "jindu",
                             "beian"};
    for (const char* method : methods) {
        host->registerMethod(platform::hostActivityClassPath(), method, "()V",
                             [&called, method](auto) {
                                 called.push_back(method);
                                 return false;
                             });
    }
    platform::setJavaHost(host);
    LogCapture log;
    AdsPlugin& ads = AdsPlugin::shared();
    ads.showBanner();
    ads.hideBanner();
    ads.showVideo();
    ads.showInterstitialBanner();
    ads.showMoreApp();
    ads.exitGame();
    ads.isTimeOut();
    ads.openUserPrivacy();
    ads.openUserAgreement();
    ads.privacy();
    ads.agreement();
    ads.jindu();
    ads.beian();
    platform::setJavaHost(nullptr);
    EXPECT_EQ(called, std::vector<std::string>(std::begin(methods), std::end(methods)));
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "AdsPlugin: show more apps");
    EXPECT_NE(lines[5].find("showMoreApp"), std::string::npos) << "logged before the call";
}

TEST(AdsPluginHostTest, SharedPluginDeliversEverySecond) {
    AdsPlugin& ads = AdsPlugin::shared();
    // Its first use hands the timer to the main thread.
    rt::mainThreadQueue().runPending();
    // One full period: the timer has just run, the next run is a second away.
    rt::scheduler().update(1.0f);
    bool watched = false;
    ads.addVideoResultObserver(42, [&](bool result) { watched = result; });
    ads.onVideoFinihed(AdsPlugin::Result::Ok, 0);
    rt::scheduler().update(0.5f);
    EXPECT_FALSE(watched);
    rt::scheduler().update(0.5f);
    EXPECT_TRUE(watched);
    ads.removeVideoResultObserver(42);
}

TEST(AdsNetworksTest, FyberRelayTurnsFlagsIntoNoticesUntilFinished) {
    AdsPlugin& ads = AdsPlugin::shared();
    ads.deliverEvents();
    std::vector<std::string> seen;
    ads.addVideoStartObserver(43, [&] { seen.push_back("started"); });
    ads.addVideoResultObserver(
        43, [&](bool watched) { seen.push_back(watched ? "watched" : "failed"); });
    SystemUiScope scope;

    EXPECT_FALSE(ads::Fyber::relay());
    ads::Fyber::nativeNoOffers();
    EXPECT_FALSE(ads::Fyber::relay());
    EXPECT_EQ(scope.ui->messages().size(), 1u);
    ads::Fyber::nativeStart();
    ads::Fyber::nativeFinished(7);
    EXPECT_TRUE(ads::Fyber::relay());
    EXPECT_TRUE(ads::Fyber::available());
    ads.deliverEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "started", "watched"}));

    ads.removeVideoStartObserver(43);
    ads.removeVideoResultObserver(43);
}

TEST(AdsNetworksTest, DeltaDNAKeepsTheLastAnswerPerName) {
    ads::DeltaDNA::nativeEngageAnswer("reward", "10");
    ads::DeltaDNA::nativeEngageAnswer("reward", "20");
    EXPECT_EQ(ads::DeltaDNA::answers().at("reward"), "20");
}

}  // namespace
