// Every picture, sound, font, shader and sheet that the program's code or a
// shipped layout names is there after a build.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <regex>
#include <set>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

// Resource names are relative to the resource root: an absolute path (the
// page's own folders) names no resource.
const std::regex kResourceName(
    R"(^[A-Za-z0-9_.-][A-Za-z0-9_./-]*\.(png|plist|wav|mp3|ogg|ttf|fnt|vsh|fsh)$)");

// Names that are built at run time or stand for something else: macros,
// printf patterns, animation frame lists.
bool isLiteralName(const std::string& text) {
    return std::regex_match(text, kResourceName) && text.find("##") == std::string::npos;
}

class NamedResources : public ::testing::Test {
protected:
    void SetUp() override { frames_ = readSheetFrames(resourceRoot() / "games.plist"); }

    // A name without a folder may be a frame of the sheet.
    bool exists(const std::string& name) const {
        if (std::filesystem::is_regular_file(resourceRoot() / name)) return true;
        return name.find('/') == std::string::npos && frames_.count(name);
    }

    std::map<std::string, FrameRect> frames_;
};

// Names the code carries without showing or playing them: the paid-version
// icon is a configuration default that only becomes a layout macro.
const std::set<std::string> kUnusedDefaults = {"icons/orvellepremium.png"};

// The code without its comments, whose examples name no real resource.
std::string withoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

std::set<std::string> namesInSources() {
    std::set<std::string> names;
    const std::regex literal(R"re("([^"\\]*)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
        const std::string text = withoutComments(readText(entry.path()));
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (isLiteralName(name) && !kUnusedDefaults.count(name)) names.insert(name);
        }
    }
    return names;
}

void collectAttributeNames(const pugi::xml_node& node, std::set<std::string>& names) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (isLiteralName(attribute.value())) names.insert(attribute.value());
    }
    for (const pugi::xml_node& child : node.children()) collectAttributeNames(child, names);
}

std::set<std::string> namesInLayouts() {
    std::set<std::string> names;
    for (const char* folder : {"ini", "splash"}) {
        const auto dir = resourceRoot() / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".xml") continue;
            pugi::xml_document doc;
            if (doc.load_file(entry.path().c_str())) collectAttributeNames(doc, names);
        }
    }
    return names;
}

TEST_F(NamedResources, NamesInTheCodeExist) {
    for (const std::string& name : namesInSources()) EXPECT_TRUE(exists(name)) << name;
}

TEST_F(NamedResources, NamesInTheLayoutsExist) {
    for (const std::string& name : namesInLayouts()) EXPECT_TRUE(exists(name)) << name;
}

TEST(NamedResourcesFilter, TellsLiteralNamesFromPatterns) {
    const struct {
        const char* text;
        bool literal;
    } cases[] = {
        {"audio/sound/move.wav", true},    {"8.png", true},           {"games.plist", true},
        {"fonts/serif.ttf", true},         {"%d.png", false},         {"##bgm##.mp3", false},
        {"indexes:boom.png,1:3", false},   {"images/a b.png", false}, {"ini/config.xml", false},
        {"/later/sans-common.ttf", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isLiteralName(c.text), c.literal) << c.text;
}

}  // namespace
}  // namespace resources_test
