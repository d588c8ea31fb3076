#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "BuiltResources.h"
#include "DamagedCopies.h"
#include "LogCapture.h"
#include "RecordingSystemUi.h"
#include "ScratchFolder.h"
#include "platform/AdsPlugin.h"
#include "platform/DebugIDs.h"
#include "platform/DesktopHost.h"
#include "platform/HostFeatureReport.h"
#include "platform/Inapp.h"
#include "platform/JavaBind.h"
#include "platform/Markets.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/TaskQueue.h"

using rt::testing::LogCapture;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch_.path();
        fs::create_directories(folder_);
        inapp::setCallbackPurchase([this](inapp::PurchaseResult result) {
            std::lock_guard lock(mutex_);
            results_.push_back(result);
        });
    }

    void TearDown() override {
        platform::setJavaHost(nullptr);
        inapp::setCallbackPurchase({});
        setLoginHandler({});
    }

    std::shared_ptr<platform::DesktopHost> makeHost() {
        platform::DesktopHost::Options options;
        options.dataFolder = folder_;
        options.debugMode = "debug";
        auto host = std::make_shared<platform::DesktopHost>(options);
        host->store().setCatalogue(
            {{"gold1", 6.0f, "¥6", "500", "CNY"}, {"gold2", 0.99f, "$0.99", "1200", "USD"}});
        platform::setJavaHost(host);
        return host;
    }

    // Runs a host call and lets every thread finish what it started.
    void settle(platform::DesktopHost& host) {
        host.waitIdle();
        rt::mainThreadQueue().runPending();
    }

    void buy(platform::DesktopHost& host, const std::string& productId) {
        inapp::purchase(productId);
        settle(host);
    }

    std::vector<inapp::PurchaseResult> takeResults() {
        std::lock_guard lock(mutex_);
        return std::exchange(results_, {});
    }

    rt::testing::ScratchFolder scratch_;
    fs::path folder_;
    std::mutex mutex_;
    std::vector<inapp::PurchaseResult> results_;
};

TEST_F(DesktopHostTest, ReportsItselfAtStartFromItsOwnThread) {
    std::vector<std::string> login;
    setLoginHandler([&](const std::string& id, const std::string& name, const std::string& market) {
        login = {id, name, market};
    });
    auto host = makeHost();
    host->start();
    settle(*host);
    EXPECT_EQ(getDeviceID(), host->deviceId());
    EXPECT_EQ(host->deviceId().size(), 32u);
    EXPECT_EQ(getMarketID(), "desktop");
    EXPECT_EQ(getPackageName(), platform::DesktopHost::kPackageName);
    EXPECT_EQ(getDebugMode(), "debug");
    EXPECT_EQ(login,
              (std::vector<std::string>{"desktop-" + host->deviceId(), "Player", "desktop"}));

    const auto details = inapp::cachedDetails("gold2");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->currency, "USD");
    EXPECT_EQ(details->amountText, "1200");

    // The device keeps its id from one start to the next.
    const std::string id = host->deviceId();
    host.reset();
    EXPECT_EQ(makeHost()->deviceId(), id);
}

// Each purchase has a token of its own: two paid purchases of one pack come
// back as two, and consuming one by its token leaves the other.
TEST_F(DesktopHostTest, TwoPurchasesOfOnePackAreTwoPurchases) {
    {
        auto host = makeHost();
        host->start();
        buy(*host, "gold1");
        buy(*host, "gold1");
        const auto results = takeResults();
        ASSERT_EQ(results.size(), 2u);
        EXPECT_FALSE(results[0].token.empty());
        EXPECT_NE(results[0].token, results[1].token);
    }
    auto host = makeHost();
    host->start();
    settle(*host);
    const auto restored = takeResults();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_NE(restored[0].token, restored[1].token);
    inapp::confirm(restored[1]);
    settle(*host);
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold1"});
    inapp::confirm(restored[1]);  // already consumed: nothing more goes
    settle(*host);
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold1"});
}

TEST_F(DesktopHostTest, UnconsumedPurchaseComesBackAsRestored) {
    {
        auto host = makeHost();
        host->start();
        buy(*host, "gold1");
        const auto results = takeResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].result, inapp::Result::Ok);
        EXPECT_EQ(results[0].productId, "gold1");
        EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold1"});
    }
    {
        auto host = makeHost();
        host->start();
        settle(*host);
        const auto results = takeResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].result, inapp::Result::Restored);
        EXPECT_EQ(results[0].productId, "gold1");
        inapp::confirm(results[0]);
        settle(*host);
        EXPECT_TRUE(host->store().unconsumed().empty());
    }
    auto host = makeHost();
    host->start();
    settle(*host);
    EXPECT_TRUE(takeResults().empty());
}

TEST_F(DesktopHostTest, RecordsOfBeforeTokensGetOneTokenForGood) {
    std::ofstream(folder_ / "sandbox_store.txt")
        << "sandbox-store 1\nunconsumed gold1\nunconsumed gold1\nunconsumed gold2\n";
    const auto restoredTokens = [this] {
        auto host = makeHost();
        host->start();
        settle(*host);
        std::vector<std::string> tokens;
        for (const inapp::PurchaseResult& result : takeResults()) {
            EXPECT_EQ(result.result, inapp::Result::Restored);
            tokens.push_back(result.productId + " " + result.token);
        }
        return tokens;
    };
    const std::vector<std::string> first = restoredTokens();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0], first[1]) << "two purchases of one pack stay two";
    EXPECT_EQ(restoredTokens(), first) << "a killed game finds the same tokens again";
    EXPECT_EQ(readAll(folder_ / "sandbox_store.txt"), "sandbox-store 1\nunconsumed " + first[0] +
                                                          "\nunconsumed " + first[1] +
                                                          "\nunconsumed " + first[2] + "\n");
}

TEST_F(DesktopHostTest, ConsumptionsInQuickSuccessionAreAllInTheFileOnceTheStoreCloses) {
    {
        auto host = makeHost();
        host->start();
        for (int i = 0; i < 3; ++i) buy(*host, "gold1");
        for (const inapp::PurchaseResult& result : takeResults()) inapp::confirm(result);
        settle(*host);
        EXPECT_TRUE(host->store().unconsumed().empty());
        platform::setJavaHost(nullptr);
    }
    auto host = makeHost();
    host->start();
    settle(*host);
    EXPECT_TRUE(takeResults().empty());
    EXPECT_TRUE(host->store().unconsumed().empty());
}

TEST_F(DesktopHostTest, ScriptedAnswersDecideThePurchase) {
    struct Case {
        const char* answer;
        size_t results;
        inapp::Result result;
    };
    const Case cases[] = {
        {"canceled", 1, inapp::Result::Canceled},
        {"failed", 1, inapp::Result::Fail},
        {"none", 0, inapp::Result::Ok},
        {"ok", 1, inapp::Result::Ok},
    };
    auto host = makeHost();
    for (const Case& c : cases) {
        ASSERT_TRUE(host->setAnswer("purchase", c.answer));
        buy(*host, "gold2");
        const auto results = takeResults();
        ASSERT_EQ(results.size(), c.results) << c.answer;
        if (c.results) {
            EXPECT_EQ(results[0].result, c.result) << c.answer;
        }
    }
    EXPECT_EQ(host->store().unconsumed(), std::vector<std::string>{"gold2"});
    EXPECT_FALSE(host->setAnswer("purchase", "maybe"));
    EXPECT_FALSE(host->setAnswer("canPlayGame", "1"));
    EXPECT_FALSE(host->setAnswer("weather", "fine"));
}

TEST_F(DesktopHostTest, ConfirmationBoxAnswersOnTheStoresThread) {
    auto host = makeHost();
    std::thread::id asked;
    host->store().setConfirmer([&](const platform::StoreProduct& product) {
        EXPECT_EQ(product.priceText, "¥6");
        asked = std::this_thread::get_id();
        return std::string("canceled");
    });
    buy(*host, "gold1");
    EXPECT_NE(asked, std::this_thread::get_id());
    const auto results = takeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, inapp::Result::Canceled);
}

TEST_F(DesktopHostTest, ProductsOutsideTheCatalogueFail) {
    auto host = makeHost();
    for (const char* id : {"gold9", "", "gold1,result:ok", "../gold1"}) {
        buy(*host, id);
        const auto results = takeResults();
        ASSERT_EQ(results.size(), 1u) << id;
        EXPECT_EQ(results[0].result, inapp::Result::Fail) << id;
    }
    EXPECT_TRUE(host->store().unconsumed().empty());
}

TEST_F(DesktopHostTest, DamagedStoreFileIsMovedAsideAndLogged) {
    const std::string damaged = "sandbox-store 1\nunconsumed gold1\nunconsumed gold1,x\n";
    std::ofstream(folder_ / "sandbox_store.txt") << damaged;
    LogCapture log;
    auto host = makeHost();
    host->start();
    settle(*host);
    EXPECT_TRUE(takeResults().empty());
    const auto copies = rt::testing::damagedCopiesOf(folder_ / "sandbox_store.txt");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readAll(copies[0]), damaged);
    const std::string line = "sandbox store: damaged state file " +
                             (folder_ / "sandbox_store.txt").string() + " moved aside to " +
                             copies[0].string();
    EXPECT_TRUE(log.contains(line));
}

TEST_F(DesktopHostTest, DamagedIdentityIsMovedAsideAndReplaced) {
    const std::string contents[] = {std::string("\x00\xff garbage", 10),
                                    "desktop-host 1\ndevice-id ../../etc\n"};
    for (const std::string& content : contents) {
        std::ofstream(folder_ / "desktop_host.txt", std::ios::binary) << content;
        auto host = makeHost();
        EXPECT_EQ(host->deviceId().size(), 32u);
        EXPECT_EQ(host->userName(), "Player");
    }
    EXPECT_EQ(rt::testing::damagedCopiesOf(folder_ / "desktop_host.txt").size(), 2u);
}

TEST_F(DesktopHostTest, PlayPermissionFollowsTheScript) {
    auto host = makeHost();
    const JavaBind canPlay(platform::kHostActivityPackage, "AppActivity", "canPlayGame", "");
    EXPECT_TRUE(canPlay.call("%b"));
    ASSERT_TRUE(host->setAnswer("canPlayGame", "false"));
    EXPECT_FALSE(canPlay.call("%b"));
    ASSERT_TRUE(host->setAnswer("canPlayGame", "true"));
    EXPECT_TRUE(canPlay.call("%b"));
}

TEST_F(DesktopHostTest, ReportsTheButtonsItHasNothingBehind) {
    EXPECT_TRUE(platform::hostReportsFeature("video")) << "a host that is not asked keeps them";
    makeHost();
    for (const char* lacked : {"video", "moreGames", "share"})
        EXPECT_FALSE(platform::hostReportsFeature(lacked)) << lacked;
    EXPECT_TRUE(platform::hostReportsFeature("gift"));
}

TEST_F(DesktopHostTest, PagesAreBundledAndOpenedInTheBrowser) {
    rt::files().setResourceRoot(rt::testing::builtResources());
    auto host = makeHost();
    SystemUiScope scope;
    AdsPlugin& ads = AdsPlugin::shared();
    ads.openUserPrivacy();
    ads.privacy();
    ads.openUserAgreement();
    ads.agreement();
    ads.beian();
    ads.jindu();
    const std::vector<std::string> opened = scope.ui->urls();
    const std::vector<std::string> pages = {"privacy",   "privacy", "agreement",
                                            "agreement", "notice",  "report"};
    ASSERT_EQ(opened.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        ASSERT_TRUE(opened[i].starts_with("file://")) << opened[i];
        EXPECT_TRUE(opened[i].ends_with("/host/" + pages[i] + ".html")) << opened[i];
        const std::string html = readAll(opened[i].substr(7));
        EXPECT_NE(html.find("<html"), std::string::npos) << opened[i];
    }
}

TEST_F(DesktopHostTest, ExitEndsTheProgramAndAdsAreLogged) {
    auto host = makeHost();
    LogCapture log;
    AdsPlugin& ads = AdsPlugin::shared();
    ads.showBanner();
    ads.hideBanner();
    ads.showInterstitialBanner();
    ads.exitGame();
    EXPECT_TRUE(rt::director().shouldEnd());
    EXPECT_TRUE(log.contains("desktop host: banner shown"));
    EXPECT_TRUE(log.contains("desktop host: banner hidden"));
    EXPECT_TRUE(log.contains("desktop host: interstitial shown"));
}

TEST_F(DesktopHostTest, VideosReportThroughTheNetworkEntryPoints) {
    auto host = makeHost();
    AdsPlugin& ads = AdsPlugin::shared();
    std::vector<std::string> seen;
    ads.addVideoStartObserver(7, [&] { seen.push_back("started"); });
    ads.addVideoResultObserver(
        7, [&](bool watched) { seen.push_back(watched ? "watched" : "failed"); });
    SystemUiScope scope;

    ads.showVideo();
    ASSERT_TRUE(host->setAnswer("video", "failed"));
    ads.showVideo();
    ASSERT_TRUE(host->setAnswer("video", "none"));
    ads.showVideo();
    settle(*host);
    ads.deliverEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "watched", "started", "failed"}));
    const std::vector<std::pair<std::string, std::string>> boxes = {
        {"No ads available. Please try again later.", ""}};
    EXPECT_EQ(scope.ui->messages(), boxes);

    ads.removeVideoStartObserver(7);
    ads.removeVideoResultObserver(7);
}

}  // namespace
