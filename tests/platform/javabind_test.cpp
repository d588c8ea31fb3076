#include "platform/JavaBind.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "LogCapture.h"
#include "platform/RegisteredHost.h"

using rt::testing::LogCapture;

namespace {

struct SignatureCase {
    const char* package;
    const char* className;
    const char* format;
    const char* resultKind;
    const char* classPath;
    const char* fullSignature;
};

TEST(JavaBindTest, BuildsClassPathAndSignature) {
    const SignatureCase cases[] = {
        {"com.vantrel.extensions", "DeltaDNA", "%s", "void", "com/vantrel/extensions/DeltaDNA",
         "(Ljava/lang/String;)V"},
        {"com.vantrel.orvellepro", "AppActivity", "", "%b", "com/vantrel/orvellepro/AppActivity",
         "()Z"},
        {"a.b", "C", "", "void", "a/b/C", "()V"},
        {"p", "K", "%s%d", "void", "p/K", "(Ljava/lang/String;I)V"},
        {"p", "K", "%b%d%f%c%s", "%d", "p/K", "(ZIFCLjava/lang/String;)I"},
        // Text before the first '%' is not a kind.
        {"p", "K", "args: %f", "%f", "p/K", "(F)F"},
    };
    for (const SignatureCase& c : cases) {
        const JavaBind bind(c.package, c.className, "method", c.format);
        EXPECT_EQ(bind.classPath(), c.classPath) << c.format;
        EXPECT_EQ(bind.fullSignature(c.resultKind), c.fullSignature) << c.format;
        EXPECT_EQ(bind.method(), "method");
    }
}

TEST(JavaBindTest, UnknownKindFailsLikeAMapLookup) {
    for (const char* kind : {"%x", "%s ", "%", "int"}) {
        try {
            cFormatArgToJniFormat(kind);
            ADD_FAILURE() << kind << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "map::at") << kind;
        }
    }
    EXPECT_THROW(JavaBind("p", "K", "m", "%s%q"), std::out_of_range);
    const JavaBind bind("p", "K", "m", "");
    EXPECT_THROW(bind.fullSignature("bool"), std::out_of_range);
}

class JavaBindCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_shared<platform::RegisteredHost>();
        platform::setJavaHost(host_);
    }
    void TearDown() override { platform::setJavaHost(nullptr); }

    std::shared_ptr<platform::RegisteredHost> host_;
};

TEST_F(JavaBindCallTest, CallsTheMethodWithItsArguments) {
    std::vector<std::string> received;
    host_->registerMethod("com/vantrel/extensions/DeltaDNA", "requestEngaged",
                          "(Ljava/lang/String;)V", [&](std::span<const platform::JavaArg> args) {
                              received.push_back(std::get<std::string>(args[0]));
                              return false;
                          });
    LogCapture log;
    JavaBind("com.vantrel.extensions", "DeltaDNA", "requestEngaged", "%s")
        .call("void", "start-of-game");
    EXPECT_EQ(received, std::vector<std::string>{"start-of-game"});
    EXPECT_TRUE(
        log.contains("JavaBind: find method [ com/vantrel/extensions/DeltaDNA \n\t\t "
                     "(Ljava/lang/String;)V requestEngaged ] exist"));
}

TEST_F(JavaBindCallTest, BooleanResultFollowsTheHost) {
    bool answer = true;
    host_->registerMethod("p/K", "ready", "()Z", [&](auto) { return answer; });
    const JavaBind bind("p", "K", "ready", "");
    EXPECT_TRUE(bind.call("%b"));
    answer = false;
    EXPECT_FALSE(bind.call("%b"));
}

TEST_F(JavaBindCallTest, MissingMethodIsLoggedAndNotCalled) {
    int calls = 0;
    // Same name, other signature: a lookup must match the signature too.
    host_->registerMethod("p/K", "ready", "()V", [&](auto) { return ++calls, true; });
    LogCapture log;
    EXPECT_FALSE(JavaBind("p", "K", "ready", "").call("%b"));
    EXPECT_FALSE(JavaBind("p", "Other", "ready", "").call("void"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains("JavaBind: find method [ p/K \n\t\t ()Z ready ] not found"));
    EXPECT_TRUE(log.contains("JavaBind: find method [ p/Other \n\t\t ()V ready ] not found"));
}

TEST_F(JavaBindCallTest, ArgumentsNotMatchingTheFormatAreNotPassed) {
    int calls = 0;
    host_->registerMethod("p/K", "take", "(Ljava/lang/String;)V",
                          [&](auto) { return ++calls, false; });
    const JavaBind bind("p", "K", "take", "%s");
    bind.call("void", 5);
    bind.call("void");
    bind.call("void", "a", "b");
    EXPECT_EQ(calls, 0);
    bind.call("void", std::string("ok"));
    EXPECT_EQ(calls, 1);
}

TEST(JavaBindNoHostTest, WithoutHostEveryCallIsMissing) {
    platform::setJavaHost(nullptr);
    LogCapture log;
    EXPECT_FALSE(JavaBind("p", "K", "ready", "").call("%b"));
    EXPECT_TRUE(log.contains("JavaBind: find method [ p/K \n\t\t ()Z ready ] not found"));
}

}  // namespace
