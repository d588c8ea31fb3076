// Runs the JNI host against a real JVM holding a stand-in host activity.

#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "LogCapture.h"
#include "TestPaths.h"
#include "platform/AdsPlugin.h"
#include "platform/Inapp.h"
#include "platform/JavaBind.h"
#include "platform/JniHost.h"
#include "platform/Markets.h"
#include "runtime/TaskQueue.h"

using rt::testing::LogCapture;

namespace {

inapp::PurchaseResult purchaseOf(const std::string& productId, const std::string& token = {}) {
    inapp::PurchaseResult purchase;
    purchase.productId = productId;
    purchase.token = token;
    return purchase;
}

// One JVM per process: a JVM cannot be started again once destroyed.
JavaVM* testJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + testPaths::javaTestClasses();
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = testJvm();
        ASSERT_NE(vm, nullptr);
        host_ = std::make_shared<platform::JniHost>(vm);
        platform::setJavaHost(host_);
        env_ = host_->env();
        ASSERT_NE(env_, nullptr);
        activity_ = env_->FindClass("com/vantrel/orvellepro/AppActivity");
        ASSERT_NE(activity_, nullptr);
        static const int bound = platform::registerNativeEntryPoints(env_);
        // Seven on the activity, three on the advertising stand-in.
        ASSERT_EQ(bound, 10);
        setInt("calls", 0);
    }

    void TearDown() override { platform::setJavaHost(nullptr); }

    int intField(const char* name) {
        return env_->GetStaticIntField(activity_, env_->GetStaticFieldID(activity_, name, "I"));
    }
    void setInt(const char* name, int value) {
        env_->SetStaticIntField(activity_, env_->GetStaticFieldID(activity_, name, "I"), value);
    }
    void setBool(const char* name, bool value) {
        env_->SetStaticBooleanField(activity_, env_->GetStaticFieldID(activity_, name, "Z"), value);
    }
    std::string stringField(const char* name) {
        auto value = static_cast<jstring>(env_->GetStaticObjectField(
            activity_, env_->GetStaticFieldID(activity_, name, "Ljava/lang/String;")));
        if (!value) return "<null>";
        const char* chars = env_->GetStringUTFChars(value, nullptr);
        std::string text(chars);
        env_->ReleaseStringUTFChars(value, chars);
        return text;
    }
    void callStatic(const char* name, const char* signature, jstring a, jstring b) {
        jmethodID method = env_->GetStaticMethodID(activity_, name, signature);
        ASSERT_NE(method, nullptr);
        env_->CallStaticVoidMethod(activity_, method, a, b);
        ASSERT_FALSE(env_->ExceptionCheck());
    }

    std::shared_ptr<platform::JniHost> host_;
    JNIEnv* env_ = nullptr;
    jclass activity_ = nullptr;
};

TEST(JniOnLoadTest, LoadingTheLibraryMakesTheJvmTheHost) {
    JavaVM* vm = testJvm();
    ASSERT_NE(vm, nullptr);
    platform::setJavaHost(nullptr);
    LogCapture log;
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    EXPECT_TRUE(log.contains("JNI: host ready, 10 native entry points bound"));
    EXPECT_TRUE(JavaBind("com.vantrel.orvellepro", "AppActivity", "canPlayGame", "").call("%b"));
    platform::setJavaHost(nullptr);
}

TEST_F(JniHostTest, VoidCallPassesTheStringAsUtf8) {
    LogCapture log;
    JavaBind("com.vantrel.orvellepro", "AppActivity", "purchase", "%s").call("void", "金币 pack 1");
    EXPECT_EQ(intField("calls"), 1);
    EXPECT_EQ(stringField("lastPurchase"), "金币 pack 1");
    EXPECT_TRUE(
        log.contains("JavaBind: find method [ com/vantrel/orvellepro/AppActivity \n\t\t "
                     "(Ljava/lang/String;)V purchase ] exist"));
}

TEST_F(JniHostTest, BooleanCallReturnsTheHostsAnswer) {
    const JavaBind canPlay("com.vantrel.orvellepro", "AppActivity", "canPlayGame", "");
    setBool("playAllowed", true);
    EXPECT_TRUE(canPlay.call("%b"));
    setBool("playAllowed", false);
    EXPECT_FALSE(canPlay.call("%b"));
    EXPECT_EQ(intField("calls"), 2);
}

TEST_F(JniHostTest, MissingMethodAnswersFalseWithoutACall) {
    LogCapture log;
    // showBanner exists, but returns nothing: ()Z does not match it.
    EXPECT_FALSE(JavaBind("com.vantrel.orvellepro", "AppActivity", "showBanner", "").call("%b"));
    EXPECT_FALSE(JavaBind("com.vantrel.orvellepro", "AppActivity", "isTimeOut", "").call("void"));
    EXPECT_FALSE(JavaBind("com.vantrel.missing", "Nowhere", "showBanner", "").call("void"));
    EXPECT_EQ(intField("calls"), 0);
    EXPECT_TRUE(
        log.contains("JavaBind: find method [ com/vantrel/orvellepro/AppActivity \n\t\t "
                     "()Z showBanner ] not found"));
    EXPECT_TRUE(
        log.contains("JavaBind: find method [ com/vantrel/missing/Nowhere \n\t\t "
                     "()V showBanner ] not found"));
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniHostTest, JavaExceptionIsClearedAndLogged) {
    LogCapture log;
    AdsPlugin::shared().exitGame();
    EXPECT_EQ(intField("calls"), 1);
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_TRUE(
        log.contains("JNI: com/vantrel/orvellepro/AppActivity.exitGame threw an exception"));
}

TEST_F(JniHostTest, StoreCallsReachTheActivity) {
    inapp::requestPurchase("gold2");
    EXPECT_EQ(stringField("lastPurchase"), "gold2");
    inapp::confirm(purchaseOf("gold2"));
    EXPECT_EQ(stringField("lastConsumed"), "gold2");
    // A purchase the store named is consumed by its name.
    inapp::confirm(purchaseOf("gold2", "order-7"));
    EXPECT_EQ(stringField("lastConsumed"), "order-7");
}

TEST_F(JniHostTest, CallsFromAThreadTheJvmDoesNotKnow) {
    bool answer = false;
    setBool("playAllowed", true);
    std::thread worker([&] {
        answer = JavaBind("com.vantrel.orvellepro", "AppActivity", "canPlayGame", "").call("%b");
    });
    worker.join();
    EXPECT_TRUE(answer);
}

TEST_F(JniHostTest, HostThreadResultReachesTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    std::vector<inapp::PurchaseResult> credited;
    inapp::setCallbackPurchase([&](inapp::PurchaseResult result) {
        callbackThread = std::this_thread::get_id();
        rt::mainThreadQueue().post([&credited, result, mainThread] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            credited.push_back(result);
        });
    });
    jstring market = env_->NewStringUTF("market-7");
    jstring text = env_->NewStringUTF("result:ok,id:gold3,errorcode:0,errormsg:");
    callStatic("reportFromHostThread", "(Ljava/lang/String;Ljava/lang/String;)V", market, text);
    inapp::setCallbackPurchase({});

    EXPECT_NE(callbackThread, mainThread);
    EXPECT_EQ(getMarketID(), "market-7");
    EXPECT_TRUE(credited.empty()) << "credited before the main thread ran its queue";
    rt::mainThreadQueue().runPending();
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0].result, inapp::Result::Ok);
    EXPECT_EQ(credited[0].productId, "gold3");
}

TEST_F(JniHostTest, DetailsReportedByTheHostAreCached) {
    jmethodID report = env_->GetStaticMethodID(activity_, "reportDetails",
                                               "(Ljava/lang/String;Ljava/lang/String;F)V");
    ASSERT_NE(report, nullptr);
    jstring id = env_->NewStringUTF("jni-gold5");
    jstring currency = env_->NewStringUTF("RUB");
    env_->CallStaticVoidMethod(activity_, report, id, currency, 149.0f);
    const auto cached = inapp::cachedDetails("jni-gold5");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->priceText, "store text");
    EXPECT_EQ(cached->amountText, "500");
    EXPECT_EQ(cached->currency, "RUB");
    EXPECT_FLOAT_EQ(cached->priceValue, 149.0f);
    EXPECT_EQ(cached->result, inapp::Result::Ok);
}

TEST_F(JniHostTest, AdvertisingPluginNoticesJoinTheQueue) {
    std::vector<std::string> seen;
    AdsPlugin& plugin = AdsPlugin::shared();
    plugin.addVideoStartObserver(1, [&] { seen.push_back("started"); });
    plugin.addVideoResultObserver(
        1, [&](bool watched) { seen.push_back(watched ? "watched" : "failed"); });
    JavaBind("com.vantrel.appodeal", "mlAppodeal", "playAd", "").call("void");
    EXPECT_TRUE(seen.empty());
    plugin.deliverEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "watched"}));
    plugin.removeVideoStartObserver(1);
    plugin.removeVideoResultObserver(1);
}

}  // namespace
