#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/RecordReading.h"
#include "engine/Static.h"
#include "engine/tool/Commands.h"
#include "test_support.h"

using namespace engine_test;

namespace {

std::vector<std::string> iccsOf(const RecordedGame& game) {
    return iccsList(game.moves.data(), static_cast<int>(game.moves.size()));
}

TEST(RecordReading, TheGamesOwnPgn) {
    const RecordReading reading = readRecord(
        "[Game \"Chinese Chess\"]\n[Event \"初级\"]\n[Date \"2026.12.24\"]\n[Red \"玩家\"]\n"
        "[Black \"电脑\"]\n[Result \"*\"]\n[Format \"ICCS\"]\n\n1. h2e2 h9g7\n2. h0g2\n*\n");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(reading.game.fen, CCStatic::DEFAULT_FEN);
    EXPECT_EQ(iccsOf(reading.game), (std::vector<std::string>{"h2e2", "h9g7", "h0g2"}));
}

TEST(RecordReading, TheGamesOwnPgnOfAnEndgameWithBlackToMoveFirst) {
    const RecordReading reading = readRecord(
        "[Game \"Chinese Chess\"]\n[Event \"a \\\"quoted\\\" event\"]\n[Result \"0-1\"]\n"
        "[FEN \"4k4/9/9/9/9/9/9/9/4r4/3K5 b\"]\n[Format \"ICCS\"]\n\n1. … e1e0\n0-1\n");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(reading.game.fen, "4k4/9/9/9/9/9/9/9/4r4/3K5 b");
    EXPECT_EQ(iccsOf(reading.game), std::vector<std::string>{"e1e0"});
}

TEST(RecordReading, AnotherProgramsPgnWithChineseMovesCommentsAndVariations) {
    const RecordReading reading = readRecord(
        "[Event \"club\"]\r\n[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w "
        "- "
        "- 0 1\"]\r\n[Format \"Chinese\"]\r\n\r\n"
        "1.炮二平五 {the central cannon} 马８进７!\r\n"
        "2. 马二进三 (2. 兵七进一 卒７进１) 车9平8 $1\r\n"
        "3. 車一平二　馬2進3 ; the screen horse\r\n"
        "4... 红胜\r\n");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(iccsOf(reading.game),
              (std::vector<std::string>{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"}));
}

// Records pasted from chat or written by hand run tags and moves together.
TEST(RecordReading, TagsAndMovesOnOneLine) {
    const RecordReading reading = readRecord(
        "[Event \"a ] in a value\"] [FEN \"4k4/9/9/9/9/9/9/9/4r4/3K5 b\"] 1. … e1e0 0-1");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(reading.game.fen, "4k4/9/9/9/9/9/9/9/4r4/3K5 b");
    EXPECT_EQ(iccsOf(reading.game), std::vector<std::string>{"e1e0"});
}

TEST(RecordReading, WxfAndIccsMovesMixed) {
    const RecordReading reading = readRecord("1. C2=5 h8+7 2. N2+3 r9=8 3. i0-h0 b9c7");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(iccsOf(reading.game).back(), "b9c7");
}

TEST(RecordReading, AFenAloneIsAGameWithoutMoves) {
    const RecordReading reading = readRecord("  4k4/9/9/9/9/9/9/9/4r4/3K5 b - - 0 1\n");
    ASSERT_TRUE(reading.ok) << reading.problem.why;
    EXPECT_EQ(reading.game.fen, "4k4/9/9/9/9/9/9/9/4r4/3K5 b - - 0 1");
    EXPECT_TRUE(reading.game.moves.empty());
}

// Never half a game: the first move that does not replay is named and
// nothing of the record is kept.
TEST(RecordReading, ARecordWithOneBadMoveGivesItsNumberAndText) {
    const RecordReading reading =
        readRecord("1. 炮二平五 马８进７ 2. 马二进三 马８进７ 3. 车一平二 车９平８");
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.problem.moveNumber, 4);
    EXPECT_EQ(reading.problem.moveText, "马８进７");
    EXPECT_NE(reading.problem.why.find("move 4 \"马８进７\""), std::string::npos)
        << reading.problem.why;
    EXPECT_TRUE(reading.game.moves.empty());
}

TEST(RecordReading, AStartThatCannotBeAPositionIsRefusedBeforeItsMoves) {
    const RecordReading reading = readRecord("[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w\"]\n1. K5+1\n");
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.problem.moveNumber, 0);
    EXPECT_NE(reading.problem.why.find("the kings face each other"), std::string::npos)
        << reading.problem.why;
}

TEST(RecordReading, AGameLongerThanTheGameHoldsIsRefused) {
    std::string text;
    for (int i = 0; i <= CCStatic::MAX_GAME_MOVES / 4; ++i) text += "h0g2 h9g7 g2h0 g7h9 ";
    const RecordReading reading = readRecord(text);
    EXPECT_FALSE(reading.ok);
    EXPECT_EQ(reading.problem.moveNumber, CCStatic::MAX_GAME_MOVES + 1);
}

struct ToolCase {
    const char* fen;
    const char* text;
    int status;
    const char* answer;  // the line printed, or part of the error
};

class MovesCommand : public ::testing::TestWithParam<ToolCase> {};

TEST_P(MovesCommand, PrintsIccsOrNamesTheFirstBadMove) {
    const ToolCase& c = GetParam();
    std::ostringstream out, err;
    EXPECT_EQ(movesCommand({c.fen, c.text}, out, err), c.status) << err.str();
    if (c.status == 0) {
        EXPECT_EQ(out.str(), std::string(c.answer) + "\n");
    } else {
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.answer), std::string::npos) << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovesCommand,
    ::testing::Values(
        ToolCase{"startpos", "1. 炮二平五 马８进７ 2. 马二进三 1-0", 0, "h2e2 h9g7 h0g2"},
        ToolCase{"startpos", "C2=5 h8+7 H2+3", 0, "h2e2 h9g7 h0g2"},
        ToolCase{"startpos", "h2-e2 h9g7", 0, "h2e2 h9g7"}, ToolCase{"startpos", "", 0, ""},
        ToolCase{"4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w", "中兵平六 将５平４ 1/2-1/2", 0, "c6d6 e9d9"},
        // A WXF move that starts with a digit is no move number.
        ToolCase{"4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w", "1. 7+=6 将５平６", 0, "c6d6 e9f9"},
        ToolCase{"startpos", "1. 炮二平五 马８进７ 2. 马二进四", 2, "move 3 \"马二进四\""},
        ToolCase{"startpos", "C2=5 C2=5 C2=5", 2, "move 3 \"C2=5\""},
        ToolCase{"4k4/9/9/9/9/9/9/9/9/4K4 w", "K5+1", 2, "impossible position"}));

}  // namespace
