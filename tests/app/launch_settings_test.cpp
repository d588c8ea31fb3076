#include <gtest/gtest.h>

#include "app/LaunchSettings.h"

namespace {

TEST(LaunchSettings, SearchPathsGoFromMostToLeastSpecific) {
    const std::vector<std::string> expected{"orvellepro/zh", "orvellepro", "zh", ""};
    EXPECT_EQ(launchSearchPaths("orvellepro", "zh"), expected);
}

TEST(LaunchSettings, ContentScaleByScreen) {
    struct Case {
        rt::Size frame;
        float scale;
    } cases[] = {
        {{1080, 2160}, 0.7f * 2048 / 960},   // ratio exactly 2
        {{1080, 2340}, 0.75f * 2048 / 960},  // taller than 2
        {{1080, 1920}, 0.65f * 2048 / 960}, {{720, 1280}, 0.65f * 2048 / 960},
        {{1536, 2048}, 0.7f * 2048 / 960},  // below 1.7
        {{600, 1024}, 1024.0f / 960},       // not above the medium height
        {{640, 960}, 1024.0f / 960},        {{320, 480}, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(contentScaleForFrame(c.frame), c.scale)
            << c.frame.width << "x" << c.frame.height;
}

}  // namespace
