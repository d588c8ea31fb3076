// The documented list of resources and what the build put under the
// resource root agree, both ways.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "ResourceFiles.h"

namespace resources_test {
namespace {

struct DocumentedNames {
    std::set<std::string> files;
    std::set<std::string> frames;
};

// Names in backticks in the first cell of each table row; rows under the
// heading "Sprite sheet frames" name frames of games.plist.
DocumentedNames readDocumentedNames() {
    DocumentedNames names;
    std::istringstream doc(readText(sourceRoot() / "docs/resources.md"));
    const std::regex quoted("`([^`]+)`");
    bool inFrames = false;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("## ", 0) == 0) inFrames = line == "## Sprite sheet frames";
        if (line.rfind("| ", 0) != 0) continue;
        const std::string firstCell = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(firstCell.begin(), firstCell.end(), quoted), end; it != end;
             ++it) {
            (inFrames ? names.frames : names.files).insert((*it)[1]);
        }
    }
    return names;
}

TEST(ResourceList, NamesTheMainResourcesOfEveryKind) {
    const DocumentedNames names = readDocumentedNames();
    for (const char* name : {"games.plist", "images/board.png", "images/loading.png",
                             "images/square.png", "fonts/serif.ttf", "audio/sound/bg.mp3",
                             "audio/sound/move.wav", "shaders/bloor.vsh", "shaders/bloor.fsh"}) {
        EXPECT_TRUE(names.files.count(name)) << name;
    }
    EXPECT_EQ(names.frames.size(), 19u);  // 15 pieces, 2 move marks, dot and ring
}

TEST(ResourceList, EveryDocumentedFileExistsAndHasContent) {
    for (const std::string& name : readDocumentedNames().files) {
        const auto path = resourceRoot() / name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << name;
    }
}

TEST(ResourceList, EveryDocumentedFrameIsInTheSheet) {
    const auto frames = readSheetFrames(resourceRoot() / "games.plist");
    for (const std::string& name : readDocumentedNames().frames) {
        EXPECT_TRUE(frames.count(name)) << name;
    }
}

TEST(ResourceList, EveryBuiltPictureSoundFontAndShaderIsDocumented) {
    const DocumentedNames names = readDocumentedNames();
    for (const char* folder : {"images", "en/images", "audio", "fonts", "shaders"}) {
        const auto dir = resourceRoot() / folder;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string name =
                std::filesystem::relative(entry.path(), resourceRoot()).generic_string();
            EXPECT_TRUE(names.files.count(name)) << name << " is built but not documented";
        }
    }
}

}  // namespace
}  // namespace resources_test
