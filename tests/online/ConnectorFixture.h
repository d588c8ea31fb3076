#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AnswerWait.h"
#include "ScratchFolder.h"
#include "online/OnlineConnector.h"
#include "runtime/Http.h"
#include "runtime/Settings.h"
#include "runtime/TaskQueue.h"

// One gift outcome as an observer saw it.
struct GiftSeen {
    bool ok = false;
    std::string msg;
    RapidJsonNode answer;
};

// A connector of its own with a short-fused HTTP client, and a fresh player
// profile. Gift outcomes are collected in `gifts`.
class ConnectorFixture : public ::testing::Test {
protected:
    static constexpr auto kClientTimeout = std::chrono::milliseconds(300);

    ConnectorFixture()
        : http_(std::make_unique<rt::Http>(rt::mainThreadQueue(),
                                           rt::Http::Options{kClientTimeout, kClientTimeout})) {
        connector.setHttp(*http_);
        connector.giftObservers.add(1, [this](bool ok, const RapidJsonNode& answer) {
            gifts.push_back({ok, answer.get<std::string>("msg"), answer});
        });
        profileFolder_ = scratch_.path();
        rt::settings().open(profileFolder_ / "profile.db");
    }

    ~ConnectorFixture() override {
        // No answer may reach the connector once it is gone.
        http_.reset();
        rt::mainThreadQueue().runPending();
        rt::settings().close();
    }

    bool waitForGifts(size_t count) {
        return runMainThreadUntil([&] { return gifts.size() >= count; });
    }

    bool loginAs(const std::string& userId) {
        connector.login(userId, "棋手", "apple");
        return runMainThreadUntil([&] { return connector.serverUserId() != -1; });
    }

    OnlineConnector connector;
    std::vector<GiftSeen> gifts;

private:
    std::unique_ptr<rt::Http> http_;
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path profileFolder_;
};
