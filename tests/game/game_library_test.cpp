#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "engine/Notation.h"
#include "engine/RecordReading.h"
#include "game/GameLibrary.h"
#include "game/GameMode.h"
#include "runtime/Settings.h"

namespace {

std::vector<uint16_t> moves(std::initializer_list<const char*> iccs) {
    std::vector<uint16_t> list;
    for (const char* text : iccs) list.push_back(iccsToMove(text));
    return list;
}

LibraryGame finishedGame() {
    LibraryGame game;
    game.date = "2027-01-02 20:40:04";
    game.mode = kModeSenior;
    game.side = PlayerSide::Black;
    game.result = "0-1";
    game.rules = "asian";
    game.fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    game.moves = moves({"h2e2", "h9g7", "h0g2"});
    return game;
}

LibraryGame importedGame() {
    LibraryGame game;
    game.side = PlayerSide::Both;
    game.fen = "4k4/9/9/9/9/9/9/9/4r4/3K5 b";
    game.moves = moves({"e1e0"});
    return game;
}

class GameLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rt::settings().open(file())); }
    void TearDown() override { rt::settings().close(); }
    std::filesystem::path file() const { return scratch_ / "settings.sqlite"; }
    void reopen() {
        rt::settings().close();
        ASSERT_TRUE(rt::settings().open(file()));
    }

    rt::testing::ScratchFolder scratch_;
};

void expectSame(const LibraryGame& got, const LibraryGame& kept) {
    EXPECT_EQ(got.date, kept.date);
    EXPECT_EQ(got.mode, kept.mode);
    EXPECT_EQ(got.side, kept.side);
    EXPECT_EQ(got.result, kept.result);
    EXPECT_EQ(got.rules, kept.rules);
    EXPECT_EQ(got.fen, kept.fen);
    EXPECT_EQ(got.moves, kept.moves);
}

TEST_F(GameLibraryTest, KeepsEveryFieldAndListsTheNewestFirst) {
    const int32_t first = addToLibrary(finishedGame());
    const int32_t second = addToLibrary(importedGame());
    reopen();
    const std::vector<LibraryGame> games = libraryGames();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].id, second);
    EXPECT_EQ(games[1].id, first);
    expectSame(games[1], finishedGame());
    EXPECT_EQ(games[0].mode, kImportedGameMode);
    EXPECT_EQ(games[0].side, PlayerSide::Both);
    EXPECT_EQ(games[0].result, "*");
    EXPECT_EQ(games[0].date.size(), 19u) << "stamped when it came without a date";
}

TEST_F(GameLibraryTest, DeletesOnlyTheGameNamed) {
    const int32_t first = addToLibrary(finishedGame());
    const int32_t second = addToLibrary(importedGame());
    EXPECT_TRUE(deleteFromLibrary(first));
    EXPECT_FALSE(deleteFromLibrary(first));
    EXPECT_FALSE(deleteFromLibrary(999));
    reopen();
    const std::vector<LibraryGame> games = libraryGames();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].id, second);
    EXPECT_FALSE(libraryGame(first).has_value());
    // A new game never takes the id of one kept, even from a damaged counter.
    rt::settings().setInt("library_next_id", second);
    EXPECT_GT(addToLibrary(finishedGame()), second);
    EXPECT_EQ(libraryGames().size(), 2u);
}

// The game is in the file when addToLibrary returns: a kill right after it
// loses nothing.
TEST_F(GameLibraryTest, AGameAddedSurvivesAKill) {
    addToLibrary(importedGame());
    rt::settings().close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::settings().open(file());
        addToLibrary(finishedGame());
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(rt::settings().open(file()));
    const std::vector<LibraryGame> games = libraryGames();
    ASSERT_EQ(games.size(), 2u);
    expectSame(games[0], finishedGame());
}

TEST_F(GameLibraryTest, ADamagedEntryIsLeftOutAndLogged) {
    addToLibrary(finishedGame());
    const int32_t damaged = addToLibrary(importedGame());
    addToLibrary(finishedGame());
    rt::settings().setString("library_game_" + std::to_string(damaged), "1;x;y");
    rt::testing::LogCapture log;
    const std::vector<LibraryGame> games = libraryGames();
    EXPECT_EQ(games.size(), 2u);
    EXPECT_EQ(log.countContaining("library: game " + std::to_string(damaged) + " left out"), 1u);
}

TEST_F(GameLibraryTest, TheOldestGoesOnceTheLibraryIsFull) {
    rt::settings().change([] {
        for (int i = 0; i < kLibraryCapacity; ++i) addToLibrary(finishedGame());
    });
    const int32_t oldest = libraryGames().back().id;
    const int32_t newest = addToLibrary(importedGame());
    const std::vector<LibraryGame> games = libraryGames();
    EXPECT_EQ(static_cast<int>(games.size()), kLibraryCapacity);
    EXPECT_EQ(games.front().id, newest);
    EXPECT_FALSE(libraryGame(oldest).has_value());
}

TEST(GameLibraryEntry, FieldsCannotBreakTheEntry) {
    LibraryGame game = finishedGame();
    game.rules = "a;b\nc";
    std::string why;
    const std::optional<LibraryGame> back = readLibraryEntry(libraryEntryText(game), why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->rules, "a b c");
    EXPECT_FALSE(readLibraryEntry("1;d;3;q;1-0;;fen;", why).has_value());
    EXPECT_FALSE(readLibraryEntry("1;d;3;r;2-0;;fen;", why).has_value());
    EXPECT_FALSE(readLibraryEntry("1;d;3;r;1-0;;fen;h2e2 zz", why).has_value());
    EXPECT_FALSE(readLibraryEntry("2;d;3;r;1-0;;fen;", why).has_value());
}

// What the library exports the engine reads back as the same game.
TEST(GameLibraryEntry, ExportsAPgnThatReadsBackAsTheSameGame) {
    for (const LibraryGame& game : {finishedGame(), importedGame()}) {
        const std::string pgn = libraryPgn(game, {"event", "", "red", "black"});
        const RecordReading reading = readRecord(pgn);
        ASSERT_TRUE(reading.ok) << reading.problem.why << "\n" << pgn;
        EXPECT_EQ(reading.game.moves, game.moves) << pgn;
        EXPECT_EQ(reading.game.fen.substr(0, game.fen.size()), game.fen) << pgn;
    }
    const std::string pgn = libraryPgn(finishedGame(), {"event", "", "red", "black"});
    EXPECT_NE(pgn.find("[Date \"2027.01.02\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
    EXPECT_EQ(pgn.find("[FEN"), std::string::npos) << pgn;
}

}  // namespace
