#include "runtime/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "LoopbackServer.h"
#include "runtime/TaskQueue.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Drains `queue` on this thread, as the frame loop does, until `count`
// answers have arrived or a generous deadline passes.
class Answers {
public:
    Http::Callback collector() {
        return [this](const HttpResponse& response) {
            threads_.push_back(std::this_thread::get_id());
            responses_.push_back(response);
        };
    }

    const std::vector<HttpResponse>& awaitFrom(TaskQueue& queue, size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (responses_.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (queue.runPending() == 0) std::this_thread::sleep_for(1ms);
        }
        return responses_;
    }

    bool allOn(std::thread::id thread) const {
        for (const auto& t : threads_)
            if (t != thread) return false;
        return true;
    }

private:
    std::vector<HttpResponse> responses_;
    std::vector<std::thread::id> threads_;
};

class HttpTest : public ::testing::Test {
protected:
    TaskQueue queue_;
    LoopbackServer server_;
    Answers answers_;
};

TEST_F(HttpTest, PostSendsTheFormAndDeliversTheAnswerOnTheDrainingThread) {
    server_.queue({200, R"({"code":0,"result":1234})"});
    Http http(queue_);
    const std::string form = "alias_user_id=u%201&username=a%26b&channel=desktop";
    http.post(server_.url("user/login"), form, answers_.collector());

    const auto& answers = answers_.awaitFrom(queue_, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].succeeded);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, R"({"code":0,"result":1234})");
    EXPECT_EQ(answers[0].error, "");
    EXPECT_TRUE(answers_.allOn(std::this_thread::get_id()));

    const auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/user/login");
    EXPECT_EQ(received[0].body, form);
    EXPECT_NE(received[0].headers.find("content-type: application/x-www-form-urlencoded"),
              std::string::npos);
}

TEST_F(HttpTest, StatusAndBodyComeBackForEveryKindOfAnswer) {
    const struct {
        int status;
        std::string body;
        bool succeeded;
    } cases[] = {
        {200, "", true},
        {201, "created", true},
        {404, "not here", false},
        {500, R"({"code":1,"msg":"broken"})", false},
        {200, std::string(1 << 20, 'z'), true},
    };
    Http http(queue_);
    for (const auto& c : cases) {
        server_.queue({c.status, c.body});
        http.post(server_.url("gamesGift/verifyCode"), "code=1", answers_.collector());
    }
    const auto& answers = answers_.awaitFrom(queue_, std::size(cases));
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i].status, cases[i].status) << i;
        EXPECT_EQ(answers[i].succeeded, cases[i].succeeded) << i;
        EXPECT_EQ(answers[i].body, cases[i].body) << i;
    }
}

TEST_F(HttpTest, AnAnswerTooLargeToHoldIsCutOff) {
    server_.queue({200, std::string((16u << 20) + 1, 'z')});
    Http http(queue_);
    http.post(server_.url("gamesGift/verifyCode"), "code=1", answers_.collector());
    const auto& answers = answers_.awaitFrom(queue_, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_TRUE(answers[0].body.empty());
}

TEST_F(HttpTest, LargeBodyArrivesWhole) {
    std::string body;
    for (int i = 0; i < 200000; ++i) body += "k" + std::to_string(i) + "=v&";
    server_.queue({200, "ok"});
    Http http(queue_);
    http.post(server_.url("big"), body, answers_.collector());
    ASSERT_EQ(answers_.awaitFrom(queue_, 1).size(), 1u);
    ASSERT_EQ(server_.received().size(), 1u);
    EXPECT_EQ(server_.received()[0].body, body);
}

TEST_F(HttpTest, TransportFailuresAreAnswersWithAnEmptyBody) {
    // A port that was listening a moment ago and is closed now.
    std::string closedUrl;
    {
        LoopbackServer gone;
        closedUrl = gone.url("user/login");
    }
    const char* const urls[] = {
        closedUrl.c_str(),
        "http://host.invalid/user/login",
        "file:///etc/hostname",
        "ftp://127.0.0.1/x",
        "not a url",
        "",
    };
    testing::LogCapture log;
    Http http(queue_);
    for (const char* url : urls) http.post(url, "a=1", answers_.collector());
    const auto& answers = answers_.awaitFrom(queue_, std::size(urls));
    ASSERT_EQ(answers.size(), std::size(urls));
    for (size_t i = 0; i < std::size(urls); ++i) {
        EXPECT_FALSE(answers[i].succeeded) << urls[i];
        EXPECT_EQ(answers[i].status, 0) << urls[i];
        EXPECT_EQ(answers[i].body, "") << urls[i];
        EXPECT_NE(answers[i].error, "") << urls[i];
    }
    EXPECT_EQ(log.countContaining("http: POST"), std::size(urls));
}

TEST_F(HttpTest, ServerThatNeverAnswersTimesOut) {
    server_.queue(LoopbackServer::silence());
    server_.queue({200, "after"});
    Http http(queue_, {.timeout = 300ms, .connectTimeout = 300ms});
    testing::LogCapture log;
    http.post(server_.url("slow"), "a=1", answers_.collector());
    http.post(server_.url("next"), "b=2", answers_.collector());
    const auto& answers = answers_.awaitFrom(queue_, 2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_EQ(answers[0].body, "");
    EXPECT_NE(answers[0].error, "");
    // The worker goes on with the next request.
    EXPECT_TRUE(answers[1].succeeded);
    EXPECT_EQ(answers[1].body, "after");
}

TEST_F(HttpTest, ClosingAbandonsARequestInFlightWithoutWaitingForItsTimeOut) {
    server_.queue(LoopbackServer::silence());
    bool answered = false;
    const auto start = std::chrono::steady_clock::now();
    {
        Http http(queue_, {.timeout = 60s, .connectTimeout = 60s});
        http.post(server_.url("slow"), "a=1", [&](const HttpResponse&) { answered = true; });
        http.post(server_.url("never"), "b=2", [&](const HttpResponse&) { answered = true; });
        const auto deadline = start + 10s;
        while (server_.received().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    queue_.runPending();
    EXPECT_FALSE(answered);
    EXPECT_EQ(server_.received().size(), 1u);
}

TEST_F(HttpTest, RequestsFromSeveralThreadsAreAllAnswered) {
    Http http(queue_);
    for (int i = 0; i < 6; ++i) server_.queue({200, "ok"});
    std::vector<std::thread> senders;
    for (int i = 0; i < 3; ++i) {
        senders.emplace_back([&] {
            for (int k = 0; k < 2; ++k) http.post(server_.url("t"), "x=1", answers_.collector());
        });
    }
    for (auto& t : senders) t.join();
    const auto& answers = answers_.awaitFrom(queue_, 6);
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& a : answers) EXPECT_TRUE(a.succeeded);
}

}  // namespace
}  // namespace rt
