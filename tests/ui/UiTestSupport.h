#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "runtime/ActionManager.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/ResourcePath.h"
#include "runtime/Scheduler.h"

// Resources from the fixture folder, log lines kept, and a frame clock for
// actions and timers.
class UiFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = rt::files().resourceRoot();
        savedPaths_ = rt::files().searchPaths();
        rt::files().setResourceRoot(testPaths::uiFixtures());
        rt::files().setSearchPaths({""});
        rt::setResourceResolver(
            [](std::string_view name) { return rt::files().fullPathFor(name); });
        rt::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        rt::setLogSink({});
        rt::files().setResourceRoot(savedRoot_);
        rt::files().setSearchPaths(savedPaths_);
    }

    // Advances actions and timers frame by frame, 1/60 s each.
    static void advance(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            rt::scheduler().update(1.0f / 60);
            rt::actionManager().update(1.0f / 60);
        }
    }

    bool logged(const std::string& piece) const {
        for (const auto& line : logLines)
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }
    int loggedCount(const std::string& piece) const {
        int count = 0;
        for (const auto& line : logLines)
            if (line.find(piece) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> logLines;

private:
    std::filesystem::path savedRoot_;
    std::vector<std::string> savedPaths_;
};
