#include <gtest/gtest.h>

#include "ui/Macros.h"
#include "ui/ParamCollection.h"

namespace {

TEST(ParamCollection, ReadsTheTextForm) {
    const ParamCollection params(
        "name:value,list:a\x01"
        "b,bare");
    EXPECT_EQ(params.size(), 3u);
    EXPECT_EQ(params.get("name"), "value");
    EXPECT_EQ(params.get("list"), "a,b");
    EXPECT_TRUE(params.isExist("bare"));
    EXPECT_EQ(params.get("bare", "fallback"), "");
}

TEST(ParamCollection, EdgeCasesOfTheTextForm) {
    const struct {
        const char* text;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"", {}},
        {"a:1,", {{"a", "1"}}},
        {",a:1", {{"a", "1"}}},
        {":orphan,b:2", {{"b", "2"}}},
        {"a:1,a:2", {{"a", "2"}}},
        {"pos:frame:0.5x0.5", {{"pos", "frame:0.5x0.5"}}},
        {"a:,b:x", {{"a", ""}, {"b", "x"}}},
        {"a:1,,b:2", {{"a", "1"}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        const ParamCollection params(c.text);
        const std::map<std::string, std::string> entries(params.begin(), params.end());
        EXPECT_EQ(entries, c.expected) << c.text;
    }
}

TEST(ParamCollection, KeepsNamesInByteOrder) {
    const ParamCollection params("b:2,B:3,a:1");
    std::string order;
    for (const auto& [name, value] : params) order += name;
    EXPECT_EQ(order, "Bab");
}

TEST(ParamCollection, SetReplacesOnlyWhenAsked) {
    ParamCollection params("a:1");
    params.set("a", "2", false);
    EXPECT_EQ(params.get("a"), "1");
    params.set("a", "3", true);
    EXPECT_EQ(params.get("a"), "3");
    params.set("b", "4", false);
    EXPECT_EQ(params.get("b"), "4");
    EXPECT_EQ(params.get("missing", "fb"), "fb");
    EXPECT_FALSE(params.isExist("missing"));
}

TEST(ParamCollection, ValuesGoThroughMacros) {
    xmlLoader::macros::set("pc_folder", "audio/sound/");
    ParamCollection params("file:##pc_folder##click.mp3");
    params.set("other", "##pc_folder##");
    EXPECT_EQ(params.get("file"), "audio/sound/click.mp3");
    EXPECT_EQ(params.get("other"), "audio/sound/");
    xmlLoader::macros::erase("pc_folder");
}

}  // namespace
