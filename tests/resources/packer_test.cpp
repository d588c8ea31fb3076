// The sheet packer: frames keep their order and size, never overlap, keep a
// gutter, and the property list describes exactly that layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <tuple>

#include "PlistWriter.h"
#include "ResourceFiles.h"
#include "SheetLayout.h"

namespace {

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

std::vector<packer::FrameSize> mixedFrames() {
    std::vector<packer::FrameSize> frames;
    for (int i = 0; i < 15; ++i) frames.push_back({std::to_string(i + 8) + ".png", 71, 71});
    frames.push_back({"select.png", 82, 82});
    frames.push_back({"indicator.png", 76, 76});
    frames.push_back({"wide.png", 300, 20});
    return frames;
}

TEST(SheetLayout, KeepsOrderAndSizesInAPowerOfTwoSheet) {
    const auto frames = mixedFrames();
    const packer::SheetLayout layout = packer::layoutSheet(frames);
    ASSERT_EQ(layout.frames.size(), frames.size());
    EXPECT_TRUE(isPowerOfTwo(layout.width));
    EXPECT_TRUE(isPowerOfTwo(layout.height));
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(layout.frames[i].name, frames[i].name);
        EXPECT_EQ(layout.frames[i].width, frames[i].width);
        EXPECT_EQ(layout.frames[i].height, frames[i].height);
    }
}

TEST(SheetLayout, LeavesAGutterAroundEveryFrame) {
    const int gutter = 2;
    const packer::SheetLayout layout = packer::layoutSheet(mixedFrames(), gutter);
    for (const auto& f : layout.frames) {
        EXPECT_GE(f.x, gutter) << f.name;
        EXPECT_GE(f.y, gutter) << f.name;
        EXPECT_LE(f.x + f.width + gutter, layout.width) << f.name;
        EXPECT_LE(f.y + f.height + gutter, layout.height) << f.name;
    }
    for (size_t a = 0; a < layout.frames.size(); ++a) {
        for (size_t b = a + 1; b < layout.frames.size(); ++b) {
            const auto &p = layout.frames[a], &q = layout.frames[b];
            const bool apart = p.x + p.width + gutter <= q.x || q.x + q.width + gutter <= p.x ||
                               p.y + p.height + gutter <= q.y || q.y + q.height + gutter <= p.y;
            EXPECT_TRUE(apart) << p.name << " and " << q.name;
        }
    }
}

TEST(SheetLayout, EdgeCases) {
    EXPECT_TRUE(packer::layoutSheet({}).frames.empty());
    const auto single = packer::layoutSheet({{"one.png", 1, 1}});
    EXPECT_EQ(single.frames[0].x, 2);
    EXPECT_EQ(single.width, 8);  // 1 pixel and two gutters, rounded up
    const auto wide = packer::layoutSheet({{"wide.png", 1000, 10}});
    EXPECT_EQ(wide.width, 1024);
}

TEST(PlistWriter, RoundTripsThroughAFramesReader) {
    packer::SheetLayout layout{64, 32, {{"a&b.png", 2, 3, 10, 12}, {"c.png", 14, 2, 5, 5}}};
    const auto path = std::filesystem::temp_directory_path() / "xq_packer_test.plist";
    {
        std::ofstream out(path);
        out << packer::plistText(layout, "sheet.png");
    }
    const auto frames = resources_test::readSheetFrames(path);
    std::filesystem::remove(path);
    ASSERT_EQ(frames.size(), 2u);
    const auto& a = frames.at("a&b.png");
    EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::make_tuple(2, 3, 10, 12));
    const auto& c = frames.at("c.png");
    EXPECT_EQ(std::tie(c.x, c.y, c.width, c.height), std::make_tuple(14, 2, 5, 5));
}

TEST(PlistWriter, WritesTheUntrimmedUnrotatedFieldsAndTheTexture) {
    packer::SheetLayout layout{64, 32, {{"c.png", 14, 2, 5, 7}}};
    pugi::xml_document doc;
    const std::string text = packer::plistText(layout, "sheet.png");
    ASSERT_TRUE(doc.load_string(text.c_str()));
    EXPECT_NE(text.find("<key>offset</key>\n\t\t\t<string>{0,0}</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>rotated</key>\n\t\t\t<false/>"), std::string::npos);
    EXPECT_NE(text.find("<key>sourceSize</key>\n\t\t\t<string>{5,7}</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>size</key>\n\t\t<string>{64,32}</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>textureFileName</key>\n\t\t<string>sheet.png</string>"),
              std::string::npos);
}

}  // namespace
