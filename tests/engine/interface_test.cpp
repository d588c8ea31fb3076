#include "engine/Interface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

const unsigned char* text(const char* fen) {
    return reinterpret_cast<const unsigned char*>(fen);
}

std::vector<uint16_t> moves(std::initializer_list<const char*> iccs) {
    std::vector<uint16_t> out;
    for (const char* m : iccs) out.push_back(mv(m));
    return out;
}

// n repetitions of a cycle of moves.
std::vector<uint16_t> repeated(std::initializer_list<const char*> cycle, int plies) {
    const std::vector<uint16_t> one = moves(cycle);
    std::vector<uint16_t> out;
    for (int i = 0; i < plies; ++i) out.push_back(one[i % one.size()]);
    return out;
}

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { CE_Create(); }
    void TearDown() override { CE_Recycle(); }

    static Verdict judge(const char* fen, const std::vector<uint16_t>& played, const char* move) {
        return CE_MakeMove(text(fen), played.data(), static_cast<int>(played.size()), mv(move));
    }
};

struct VerdictCase {
    const char* name;
    const char* fen;
    std::vector<const char*> played;
    const char* move;
    Verdict verdict;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {
protected:
    void SetUp() override { CE_Create(); }
    void TearDown() override { CE_Recycle(); }
};

TEST_P(Verdicts, JudgeTheMove) {
    const VerdictCase& c = GetParam();
    std::vector<uint16_t> played;
    for (const char* m : c.played) played.push_back(mv(m));
    EXPECT_EQ(CE_MakeMove(text(c.fen), played.data(), static_cast<int>(played.size()), mv(c.move)),
              c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Verdicts,
    ::testing::Values(
        VerdictCase{"KnightForward", kStartFen, {}, "b0c2", Verdict::Legal},
        VerdictCase{"KnightStraightIsIllegal", kStartFen, {}, "b0b1", Verdict::BreaksRules},
        VerdictCase{"EmptySource", kStartFen, {}, "e4e5", Verdict::BreaksRules},
        VerdictCase{"OpponentsPiece", kStartFen, {}, "b9c7", Verdict::BreaksRules},
        VerdictCase{"BlackAfterRed", kStartFen, {"h2e2"}, "b9c7", Verdict::Legal},
        VerdictCase{"PinnedKnight",
                    "4k4/9/9/9/4r4/9/9/9/4N4/4K4 w",
                    {},
                    "e1c2",
                    Verdict::LeavesKingAttacked},
        VerdictCase{"OpensTheFileBetweenKings",
                    "4k4/9/9/9/4N4/9/9/9/9/4K4 w",
                    {},
                    "e5c6",
                    Verdict::LeavesKingAttacked},
        VerdictCase{"KingIntoAttack",
                    "3k5/9/9/9/9/9/9/9/r8/4K4 w",
                    {},
                    "e0e1",
                    Verdict::LeavesKingAttacked},
        VerdictCase{
            "MatingMove", "3k5/R8/9/9/9/9/9/9/9/1R3K3 w", {}, "b0b9", Verdict::OpponentHasNoMove},
        VerdictCase{"StalematingMove",
                    "3ak4/4a4/9/9/9/9/9/9/9/4KR3 w",
                    {},
                    "f0f6",
                    Verdict::OpponentHasNoMove},
        VerdictCase{"AnswerableCheck", "3k5/9/9/9/9/9/9/9/9/R3K4 w", {}, "a0a9", Verdict::Check},
        VerdictCase{
            "CannonCheckOverScreen", "4k4/9/9/9/4p4/9/9/9/9/3K1C3 w", {}, "f0e0", Verdict::Check},
        VerdictCase{
            "CannonCaptureWithoutCheck", kStartFen, {"h2e2", "h9g7"}, "e2e6", Verdict::Legal}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, MoveValueOfTheKnightsOpeningMove) {
    // Red's left knight forward: (12, 4) to (10, 5).
    EXPECT_EQ(mv("b0c2"), 0xA5C4);
    EXPECT_EQ(CE_MakeMove(text(kStartFen), nullptr, 0, 0xA5C4), Verdict::Legal);
    EXPECT_EQ(CE_MakeMove(text(kStartFen), nullptr, 0, 0xB4C4), Verdict::BreaksRules);
    EXPECT_EQ(CE_SRC(0xA5C4), 0xC4);
    EXPECT_EQ(CE_DST(0xA5C4), 0xA5);
}

TEST_F(InterfaceTest, NullOrUnreadableFenIsTheOpening) {
    EXPECT_EQ(CE_MakeMove(nullptr, nullptr, 0, 0xA5C4), Verdict::Legal);
    EXPECT_EQ(CE_MakeMove(text("rnbakabnr/9/9/9/9/9/9/9/9/RNBEKABNR w"), nullptr, 0, 0xA5C4),
              Verdict::Legal);
}

constexpr std::initializer_list<const char*> kShuffle = {"a0a1", "a9a8", "a1a0", "a8a9"};

TEST_F(InterfaceTest, FourthOccurrenceByQuietMovesIsADraw) {
    const std::vector<uint16_t> played = repeated(kShuffle, 11);
    EXPECT_EQ(judge(kStartFen, played, "a8a9"), Verdict::RepetitionDraw);
    const std::vector<uint16_t> earlier = repeated(kShuffle, 7);
    EXPECT_EQ(judge(kStartFen, earlier, "a8a9"), Verdict::Legal);
}

constexpr const char* kCheckFen = "4k4/8R/9/9/9/9/9/9/9/3K5 w";
constexpr std::initializer_list<const char*> kCheckCycle = {"i8i9", "e9e8", "i9i8", "e8e9"};

TEST_F(InterfaceTest, PerpetualCheckIsWonByTheDefender) {
    // The checks themselves are verdict 7; the defender's move that brings
    // the position back the fourth time wins.
    EXPECT_EQ(judge(kCheckFen, repeated(kCheckCycle, 10), "i9i8"), Verdict::Check);
    EXPECT_EQ(judge(kCheckFen, repeated(kCheckCycle, 11), "e8e9"),
              Verdict::OpponentCheckedPerpetually);
    EXPECT_EQ(judge(kCheckFen, repeated(kCheckCycle, 95), "e8e9"),
              Verdict::OpponentCheckedPerpetually);
}

TEST_F(InterfaceTest, PerpetualCheckAfter99MovesIsADraw) {
    // With distance 100 the ban score no longer passes WIN_VALUE.
    EXPECT_EQ(judge(kCheckFen, repeated(kCheckCycle, 99), "e8e9"), Verdict::RepetitionDraw);
}

TEST_F(InterfaceTest, IllegalMovesOfTheListAreSkipped) {
    // The knight jump in the middle cannot be played and is left out; the
    // black reply is then judged on the position after h2e2.
    const std::vector<uint16_t> played = moves({"h2e2", "b0b1"});
    EXPECT_EQ(judge(kStartFen, played, "h9g7"), Verdict::Legal);
    // Squares off the board never reach the position.
    const std::vector<uint16_t> offBoard = {static_cast<uint16_t>(0x00C3)};
    EXPECT_EQ(judge(kStartFen, offBoard, "b0c2"), Verdict::Legal);
}

TEST_F(InterfaceTest, OffBoardJudgedMoveIsIllegal) {
    // The rook on a0 would slide along the margin onto square 0xC0.
    EXPECT_EQ(CE_MakeMove(text(kStartFen), nullptr, 0, 0xC0C3), Verdict::BreaksRules);
    EXPECT_EQ(CE_MakeMove(text(kStartFen), nullptr, 0, 0x0000), Verdict::BreaksRules);
}

TEST_F(InterfaceTest, LongestGameIsAcceptedAndLongerListsRefused) {
    const std::vector<uint16_t> longest = repeated(kShuffle, MAX_GAME_MOVES);
    // The ply after the longest game is judged on the full history: it
    // repeats the opening shuffle once more.
    EXPECT_EQ(judge(kStartFen, longest, "a0a1"), Verdict::RepetitionDraw);
    EXPECT_EQ(judge(kStartFen, longest, "b0c2"), Verdict::Legal);
    const int best = CE_BestMove(text(kStartFen), longest.data(), MAX_GAME_MOVES, 50);
    EXPECT_NE(best, 0);
    const std::vector<uint16_t> tooLong = repeated(kShuffle, MAX_GAME_MOVES + 1);
    EXPECT_EQ(CE_MakeMove(text(kStartFen), tooLong.data(), MAX_GAME_MOVES + 1, mv("a1a0")),
              Verdict::BreaksRules);
    EXPECT_EQ(CE_BestMove(text(kStartFen), tooLong.data(), MAX_GAME_MOVES + 1, 50), 0);
    EXPECT_EQ(CE_MakeMove(text(kStartFen), longest.data(), -1, mv("b0c2")), Verdict::BreaksRules);
    EXPECT_EQ(CE_BestMove(text(kStartFen), longest.data(), -1, 50), 0);
}

TEST_F(InterfaceTest, BestMoveWithOneLegalMoveAndWithNone) {
    EXPECT_EQ(CE_BestMove(text("5k3/9/9/9/9/9/9/9/r8/3K5 w"), nullptr, 0, 0), mv("d0e0"));
    EXPECT_EQ(CE_BestMove(text("5k3/9/9/9/4r4/9/9/9/8r/3K5 w"), nullptr, 0, 100), 0);
}

TEST_F(InterfaceTest, BestMoveIsLegalForBlackToo) {
    const std::vector<uint16_t> played = moves({"h2e2"});
    const int best = CE_BestMove(text(kStartFen), played.data(), 1, 100);
    const Verdict verdict =
        judge(kStartFen, played, moveToIccs(static_cast<uint16_t>(best)).c_str());
    EXPECT_NE(verdict, Verdict::BreaksRules);
    EXPECT_NE(verdict, Verdict::LeavesKingAttacked);
}

TEST(Interface, CallsWorkWithoutCreate) {
    CE_Recycle();
    EXPECT_EQ(CE_MakeMove(text(kStartFen), nullptr, 0, 0xA5C4), Verdict::Legal);
    EXPECT_NE(CE_BestMove(text(kStartFen), nullptr, 0, 10), 0);
    CE_Recycle();
    CE_Recycle();
}

TEST(FenToBoard, MirrorOfTheOpening) {
    unsigned char board[256];
    CE_FenToBoard(board, text(kStartFen), nullptr, 0);
    EXPECT_EQ(board[0x33], 'r');
    EXPECT_EQ(board[0xC3], 'R');
    EXPECT_EQ(board[0xC7], 'K');
    EXPECT_EQ(board[0x37], 'k');
    int pieces = 0;
    for (int sq = 0; sq < 256; ++sq) {
        if (board[sq] != '0') ++pieces;
    }
    EXPECT_EQ(pieces, 32);
    EXPECT_EQ(board[0x00], '0');
    EXPECT_EQ(board[0xFF], '0');
}

TEST(FenToBoard, PlaysTheMovesWithoutChecks) {
    unsigned char board[256];
    const std::vector<uint16_t> played = moves({"h2e2", "h9g7", "e2e6"});
    CE_FenToBoard(board, text(kStartFen), played.data(), 3);
    EXPECT_EQ(board[square(6, 7)], 'C');  // e6, the captured pawn overwritten
    EXPECT_EQ(board[square(10, 10)], '0');
    EXPECT_EQ(board[square(5, 9)], 'n');
    // Letters are copied as written, even those that name no piece.
    CE_FenToBoard(board, text("4k4/9/9/9/9/9/9/9/9/3XK4 w"), nullptr, 0);
    EXPECT_EQ(board[square(12, 6)], 'X');
    EXPECT_EQ(board[square(12, 7)], 'K');
}

TEST(FenToBoard, RefusedListLeavesTheMirrorAlone) {
    unsigned char board[256];
    std::memset(board, 'x', sizeof(board));
    const std::vector<uint16_t> tooLong = repeated(kShuffle, MAX_GAME_MOVES + 1);
    CE_FenToBoard(board, text(kStartFen), tooLong.data(), MAX_GAME_MOVES + 1);
    CE_FenToBoard(board, text(kStartFen), tooLong.data(), -3);
    for (unsigned char c : board) ASSERT_EQ(c, 'x');
}

// The side to move comes from the position, not from the parity of the list:
// a game may start with black to move.
TEST(PositionFen, SideToMoveAndPiecesAfterTheMoves) {
    struct Case {
        const char* start;
        std::vector<const char*> played;
        const char* fen;
    } cases[] = {
        {kStartFen, {}, kStartFen},
        {kStartFen, {"h2e2"}, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {"4k4/9/9/9/9/9/9/9/4r4/3K5 b", {}, "4k4/9/9/9/9/9/9/9/4r4/3K5 b"},
        {"4k4/9/9/9/9/9/9/9/4r4/3K5 b", {"e1e0"}, "4k4/9/9/9/9/9/9/9/9/3Kr4 w"},
        // An unplayable move of the list is skipped, as the judging does.
        {kStartFen,
         {"e4e5", "h2e2"},
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> played;
        for (const char* m : c.played) played.push_back(mv(m));
        EXPECT_EQ(CE_PositionFen(text(c.start), played.data(), static_cast<int>(played.size())),
                  c.fen)
            << c.start;
    }
    const std::vector<uint16_t> tooLong = repeated(kShuffle, MAX_GAME_MOVES + 1);
    EXPECT_EQ(CE_PositionFen(text(kStartFen), tooLong.data(), MAX_GAME_MOVES + 1), kStartFen);
}

}  // namespace
