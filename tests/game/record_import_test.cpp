#include <gtest/gtest.h>

#include <fstream>

#include "ScratchFolder.h"
#include "engine/Notation.h"
#include "game/GameLibrary.h"
#include "game/RecordImport.h"
#include "runtime/Settings.h"

namespace {

class RecordImportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rt::settings().open(scratch_ / "settings.sqlite")); }
    void TearDown() override { rt::settings().close(); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = scratch_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    rt::testing::ScratchFolder scratch_;
};

TEST_F(RecordImportTest, AGoodRecordIsKeptAsAnImportedGameOfBothSides) {
    rt::settings().setString("rules", "asian");
    const RecordImport imported = importRecord("1. 炮二平五 马8进7 2. 马二进三 车9平8");
    ASSERT_TRUE(imported.id);
    const std::optional<LibraryGame> game = libraryGame(*imported.id);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->mode, kImportedGameMode);
    EXPECT_EQ(game->side, PlayerSide::Both);
    EXPECT_EQ(game->rules, "asian");
    EXPECT_EQ(game->result, "*");
    ASSERT_EQ(game->moves.size(), 4u);
    EXPECT_EQ(moveToIccs(game->moves[0]), "h2e2");
    EXPECT_EQ(moveToIccs(game->moves[3]), "i9h9");
}

// The library gains nothing from a record that breaks off: the player
// learns the move's number and text instead.
TEST_F(RecordImportTest, ARecordWithABadMoveKeepsNothingAndNamesTheMove) {
    const RecordImport refused = importRecord("1. 炮二平五 马8进7 2. 炮二进九 车9平8");
    EXPECT_FALSE(refused.id);
    EXPECT_EQ(refused.problem.moveNumber, 3);
    EXPECT_EQ(refused.problem.moveText, "炮二进九");
    EXPECT_TRUE(libraryGames().empty());
}

TEST_F(RecordImportTest, RecordFilesAreReadOnlyWhenTheyAreTextOfASaneSize) {
    EXPECT_EQ(readRecordFile(write("game.pgn", "1. h2e2 h9g7 *\n")), "1. h2e2 h9g7 *\n");
    EXPECT_EQ(readRecordFile(write("limit.pgn", std::string(kMaxRecordFileBytes, ' ')))->size(),
              kMaxRecordFileBytes);
    EXPECT_FALSE(readRecordFile(write("big.pgn", std::string(kMaxRecordFileBytes + 1, ' '))));
    EXPECT_FALSE(readRecordFile(write("picture.png", std::string("\x89PNG\0\0", 6))));
    EXPECT_FALSE(readRecordFile(scratch_ / "missing.pgn"));
    EXPECT_FALSE(readRecordFile(scratch_.path())) << "a folder";
}

}  // namespace
