// Every text the layouts show is a key of both shipped packs, and so is
// every title key of the game scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "BuiltResources.h"

namespace {

namespace fs = std::filesystem;

fs::path resources() {
    return rt::testing::builtResources();
}

std::set<std::string> packKeys(const std::string& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((resources() / file).c_str())) << file;
    std::set<std::string> keys;
    for (const pugi::xml_node& key : doc.child("plist").child("dict").children("key"))
        keys.insert(key.text().as_string());
    return keys;
}

// The "text" attributes of the screens' layouts, by file, leaving out the
// empty ones and plain numbers that the code replaces.
std::map<std::string, std::string> layoutTexts() {
    std::map<std::string, std::string> texts;
    std::vector<fs::path> files;
    for (const char* folder :
         {"ini", "ini/gamegs", "ini/map", "ini/maings", "ini/markets", "ini/templates", "splash"})
        for (const auto& entry : fs::directory_iterator(resources() / folder))
            files.push_back(entry.path());
    for (const fs::path& file : files) {
        if (file.extension() != ".xml") continue;
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) continue;
        for (const pugi::xpath_node& found : doc.select_nodes("//*[@text]")) {
            const std::string text = found.node().attribute("text").as_string();
            if (text.empty() || text.find_first_not_of("0123456789+-:") == std::string::npos)
                continue;
            texts.emplace(text, file.filename().string());
        }
    }
    return texts;
}

TEST(LanguagePacks, LayoutTextsAndTitlesAreInBothPacks) {
    const auto chinese = packKeys("lang/zh.plist");
    const auto english = packKeys("lang/en.plist");
    ASSERT_FALSE(chinese.empty());
    EXPECT_EQ(chinese, english);
    const auto texts = layoutTexts();
    EXPECT_GT(texts.size(), 20u);
    for (const auto& [text, file] : texts)
        EXPECT_TRUE(chinese.count(text)) << text << " in " << file;
    for (const char* key : {"primary", "medium", "senior", "super", "eg_basic", "eg_senior",
                            "position_at", "position_level", "qxjh", "qyxl", "ymct", "qldx"})
        EXPECT_TRUE(chinese.count(key)) << key;
}

TEST(LanguagePacks, ChineseIsTheDefault) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((resources() / "lang/lang.xml").c_str()));
    EXPECT_STREQ(doc.document_element().child("languages").attribute("default").as_string(), "zh");
}

}  // namespace
