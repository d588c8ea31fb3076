#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameReplay.h"
#include "engine/MoveNames.h"
#include "engine/tool/Commands.h"
#include "test_support.h"

using namespace engine_test;

namespace {

std::vector<uint16_t> movesOf(const std::vector<std::string>& iccs) {
    std::vector<uint16_t> moves;
    for (const std::string& text : iccs) moves.push_back(iccsToMove(text));
    return moves;
}

struct NamingCase {
    const char* what;
    const char* fen;
    std::vector<std::string> moves;
    // The names of the last move.
    const char* chinese;
    const char* wxf;
};

class Naming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(Naming, NamesTheLastMoveAsPlayersWriteIt) {
    const NamingCase& c = GetParam();
    const std::vector<uint16_t> moves = movesOf(c.moves);
    const std::vector<MoveNames> names =
        nameGame(c.fen, moves.data(), static_cast<int>(moves.size()));
    ASSERT_EQ(names.size(), moves.size()) << c.what;
    EXPECT_EQ(names.back().chinese, c.chinese) << c.what;
    EXPECT_EQ(names.back().wxf, c.wxf) << c.what;
}

constexpr const char* kThreePawns = "4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w";
constexpr const char* kTwoPawnFiles = "4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w";
constexpr const char* kFiveBlackPawns = "4k4/9/9/9/9/p8/p8/p8/p8/p2K5 b";
constexpr const char* kFourRedPawns = "4k4/P8/P8/P8/P8/9/9/9/9/3K5 w";

INSTANTIATE_TEST_SUITE_P(
    Table, Naming,
    ::testing::Values(
        NamingCase{"central cannon", kStartFen, {"h2e2"}, "炮二平五", "C2=5"},
        NamingCase{"red horse", kStartFen, {"h0g2"}, "马二进三", "H2+3"},
        NamingCase{"red chariot", kStartFen, {"i0i1"}, "车一进一", "R1+1"},
        NamingCase{"black cannon", kStartFen, {"h2e2", "h7e7"}, "炮８平５", "C8=5"},
        NamingCase{"black horse", kStartFen, {"h2e2", "h9g7"}, "马８进７", "H8+7"},
        NamingCase{"red elephant", kStartFen, {"c0e2"}, "相七进五", "E7+5"},
        NamingCase{"black advisor", kStartFen, {"h2e2", "f9e8"}, "士６进５", "A6+5"},
        NamingCase{"red king", "3k5/9/9/9/9/9/9/9/9/4K4 w", {"e0e1"}, "帅五进一", "K5+1"},
        NamingCase{
            "black chariot back", "4k4/9/9/9/r8/9/9/9/9/3K5 b", {"a5a9"}, "车１退４", "R1-4"},
        NamingCase{"black pawn forward", kStartFen, {"h2e2", "c6c5"}, "卒３进１", "P3+1"},
        NamingCase{"front chariot", "3k5/9/9/9/4R4/9/9/4R4/9/5K3 w", {"e5e8"}, "前车进三", "R++3"},
        NamingCase{"rear chariot", "3k5/9/9/9/4R4/9/9/4R4/9/5K3 w", {"e2d2"}, "后车平六", "R-=6"},
        NamingCase{
            "black front cannon", "4k4/9/4c4/9/9/4c4/9/9/9/3K5 b", {"e4e1"}, "前炮进３", "C++3"},
        NamingCase{
            "black rear cannon", "4k4/9/4c4/9/9/4c4/9/9/9/3K5 b", {"e7f7"}, "后炮平６", "C-=6"},
        NamingCase{
            "black front horse", "1n2k4/9/1n7/9/9/9/9/9/9/3K5 b", {"b7c5"}, "前马进３", "H++3"},
        NamingCase{
            "black rear horse", "1n2k4/9/1n7/9/9/9/9/9/9/3K5 b", {"b9c7"}, "后马进３", "H-+3"},
        NamingCase{
            "advisors on one file", "3k5/9/9/9/9/9/9/3A5/9/3A1K3 w", {"d2e1"}, "仕六退五", "A6-5"},
        NamingCase{"lower advisor", "3k5/9/9/9/9/9/9/3A5/9/3A1K3 w", {"d0e1"}, "仕六进五", "A6+5"},
        NamingCase{
            "soldiers side by side", "4k4/9/9/9/2PP5/9/9/9/9/3K5 w", {"c5c6"}, "兵七进一", "P7+1"},
        NamingCase{"front of three", kThreePawns, {"c7c8"}, "前兵进一", "P++1"},
        NamingCase{"middle of three", kThreePawns, {"c6d6"}, "中兵平六", "P7=6"},
        NamingCase{"rear of three", kThreePawns, {"c5b5"}, "后兵平八", "P-=8"},
        NamingCase{"two files, front", kTwoPawnFiles, {"c6c7"}, "前七进一", "7++1"},
        NamingCase{"two files, rear", kTwoPawnFiles, {"g5f5"}, "后三平四", "3-=4"},
        NamingCase{"first of five", kFiveBlackPawns, {"a0b0"}, "一卒平２", "++=2"},
        NamingCase{"second of five", kFiveBlackPawns, {"a1b1"}, "二卒平２", "P+=2"},
        NamingCase{"middle of five", kFiveBlackPawns, {"a2b2"}, "三卒平２", "P1=2"},
        NamingCase{"fourth of five", kFiveBlackPawns, {"a3b3"}, "四卒平２", "P-=2"},
        NamingCase{"last of five", kFiveBlackPawns, {"a4b4"}, "五卒平２", "--=2"},
        NamingCase{"first of four", kFourRedPawns, {"a8b8"}, "一兵平八", "++=8"},
        NamingCase{"third of four", kFourRedPawns, {"a6b6"}, "三兵平八", "P-=8"}),
    [](const ::testing::TestParamInfo<NamingCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Naming, StopsBeforeAMoveThatCannotBePlayed) {
    const std::vector<uint16_t> moves = movesOf({"h2e2", "h9g7", "a0a5"});
    EXPECT_EQ(nameGame(kStartFen, moves.data(), 3).size(), 2u);
    EXPECT_TRUE(nameGame("rnbakabnr/kkk w", moves.data(), 3).empty());
}

TEST(LegalMovesFrom, AreTheMovesThePieceMayMake) {
    const std::vector<uint16_t> none;
    // The red cannon on h2 at the start: along rank 2 up to its twin on b2,
    // down the file to h6, and the jump on the horse at h9.
    const auto cannon = legalMovesFrom(kStartFen, none.data(), 0, iccsToMove("h2h2") & 0xFF);
    std::vector<std::string> texts;
    for (uint16_t move : cannon) texts.push_back(moveToIccs(move));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"h2c2", "h2d2", "h2e2", "h2f2", "h2g2", "h2h1",
                                               "h2h3", "h2h4", "h2h5", "h2h6", "h2h9", "h2i2"}));
    // A pinned rook keeps to its file: e2 to e8 and the capture on e9.
    EXPECT_TRUE(
        legalMovesFrom("3kr4/9/9/9/9/9/9/9/4R4/4K4 w", none.data(), 0, iccsToMove("e1e1") & 0xFF)
            .size() == 8);
    // A king in check steps off the file, never up it.
    EXPECT_TRUE(
        legalMovesFrom("4k4/9/9/9/4r4/9/9/9/9/4K4 w", none.data(), 0, iccsToMove("e0e0") & 0xFF)
            .size() == 2);
}

// ---- An independent reading of the same rules, on a plain grid of letters ----

struct Grid {
    // cells[row][column], row 0 is black's back rank.
    std::array<std::array<char, 9>, 10> cells{};

    explicit Grid(const std::string& fen) {
        for (auto& row : cells) row.fill('.');
        int row = 0, column = 0;
        for (char ch : fen) {
            if (ch == ' ') break;
            if (ch == '/') {
                ++row;
                column = 0;
            } else if (ch >= '1' && ch <= '9') {
                column += ch - '0';
            } else {
                cells[row][column++] = ch;
            }
        }
    }
};

std::string referenceName(const Grid& g, const std::string& iccs, bool wxf) {
    const int c0 = iccs[0] - 'a', r0 = 9 - (iccs[1] - '0');
    const int c1 = iccs[2] - 'a', r1 = 9 - (iccs[3] - '0');
    const char piece = g.cells[r0][c0];
    const bool red = piece >= 'A' && piece <= 'Z';
    const char kind = static_cast<char>(red ? piece : piece - 'a' + 'A');
    auto fileNo = [red](int column) { return red ? 9 - column : column + 1; };
    auto aheadOf = [red](int row) { return red ? -row : row; };  // larger is further ahead
    static const char* zh[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* fw[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    auto num = [&](int n) {
        return std::string(wxf ? std::string(1, char('0' + n)) : red ? zh[n] : fw[n]);
    };
    const std::string kindsZh = red ? "KAB NRCP" : "KAB NRCP";
    std::string nameZh;
    switch (kind) {
        case 'K':
            nameZh = red ? "帅" : "将";
            break;
        case 'A':
            nameZh = red ? "仕" : "士";
            break;
        case 'B':
            nameZh = red ? "相" : "象";
            break;
        case 'N':
            nameZh = "马";
            break;
        case 'R':
            nameZh = "车";
            break;
        case 'C':
            nameZh = "炮";
            break;
        default:
            nameZh = red ? "兵" : "卒";
            break;
    }
    const char letter = kind == 'B' ? 'E' : kind == 'N' ? 'H' : kind;

    // Same pieces on the file, ordered from the front.
    std::vector<int> rows;
    for (int r = 0; r < 10; ++r)
        if (g.cells[r][c0] == piece) rows.push_back(r);
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return aheadOf(a) > aheadOf(b); });
    const int n = static_cast<int>(rows.size());
    const int at = static_cast<int>(std::find(rows.begin(), rows.end(), r0) - rows.begin());
    int crowdedFiles = 0;
    for (int c = 0; c < 9; ++c) {
        int same = 0;
        for (int r = 0; r < 10; ++r) same += g.cells[r][c] == piece;
        crowdedFiles += same > 1;
    }
    const bool plain = n == 1 || kind == 'A' || kind == 'B';
    const bool byFile = kind == 'P' && crowdedFiles > 1;

    std::string head;
    if (plain) {
        head = wxf ? std::string(1, letter) + num(fileNo(c0)) : nameZh + num(fileNo(c0));
    } else if (wxf) {
        const std::string first = byFile ? num(fileNo(c0)) : std::string(1, letter);
        if (n == 2) head = first + (at == 0 ? "+" : "-");
        if (n == 3) head = first + (at == 0 ? "+" : at == 1 ? num(fileNo(c0)) : "-");
        if (n == 4) head = at == 0 ? "++" : at == 1 ? first + "+" : at == 2 ? first + "-" : "--";
        if (n == 5)
            head = at == 0   ? "++"
                   : at == 1 ? first + "+"
                   : at == 2 ? first + num(fileNo(c0))
                   : at == 3 ? first + "-"
                             : "--";
    } else {
        static const char* two[] = {"前", "后"};
        static const char* three[] = {"前", "中", "后"};
        const std::string place = n == 2 ? two[at] : n == 3 ? three[at] : zh[at + 1];
        head = place + (byFile ? num(fileNo(c0)) : nameZh);
    }

    const int forward = aheadOf(r1) - aheadOf(r0);
    const bool straight = kind == 'K' || kind == 'R' || kind == 'C' || kind == 'P';
    std::string verb = wxf ? (forward > 0   ? "+"
                              : forward < 0 ? "-"
                                            : "=")
                           : (forward > 0   ? "进"
                              : forward < 0 ? "退"
                                            : "平");
    const int last = straight && forward != 0 ? std::abs(forward) : fileNo(c1);
    return head + verb + num(last);
}

void play(Grid& g, const std::string& iccs) {
    const int c0 = iccs[0] - 'a', r0 = 9 - (iccs[1] - '0');
    const int c1 = iccs[2] - 'a', r1 = 9 - (iccs[3] - '0');
    g.cells[r1][c1] = g.cells[r0][c0];
    g.cells[r0][c0] = '.';
}

TEST(NotationCommand, AgreesWithAnIndependentReadingOnRandomGames) {
    std::mt19937 random(20261224);
    const char* starts[] = {kStartFen, "2bak4/9/3a5/p1p1C1p1p/9/9/P1P1P1P1P/9/4A4/2BAK1B2 w",
                            "3ak4/4a4/9/PPPPP4/9/9/9/9/9/4K4 w"};
    int games = 0, tandems = 0;
    for (; games < 300; ++games) {
        const char* fen = starts[games % 3];
        auto pos = positionFrom(fen);
        std::vector<std::string> played;
        for (int ply = 0; ply < 160; ++ply) {
            const std::vector<uint16_t> legal = legalMoves(*pos);
            if (legal.empty()) break;
            const uint16_t move = legal[random() % legal.size()];
            pos->makeMove(move);
            played.push_back(moveToIccs(move));
            if (pos->historyLength >= CCStatic::MAX_GAME_MOVES) break;
        }
        std::string list;
        for (const std::string& m : played) list += (list.empty() ? "" : " ") + m;
        std::ostringstream out, err;
        ASSERT_EQ(notationCommand({fen, list}, out, err), 0) << err.str();

        Grid grid(fen);
        std::istringstream lines(out.str());
        std::string iccs, chinese, wxf;
        for (const std::string& m : played) {
            ASSERT_TRUE(lines >> iccs >> chinese >> wxf) << fen << " " << list;
            ASSERT_EQ(iccs, m);
            ASSERT_EQ(chinese, referenceName(grid, m, false)) << fen << " | " << list;
            ASSERT_EQ(wxf, referenceName(grid, m, true)) << fen << " | " << list;
            tandems += chinese.rfind("前", 0) == 0 || chinese.rfind("后", 0) == 0;
            play(grid, m);
        }
    }
    EXPECT_GT(tandems, 50) << "the random games should exercise the tandem forms";
}

TEST(NotationCommand, ReportsWhatItCannotRead) {
    std::ostringstream out, err;
    EXPECT_EQ(notationCommand({"startpos", "h2e2 a0a5"}, out, err), 2);
    EXPECT_NE(err.str().find("move 2 \"a0a5\" cannot be played"), std::string::npos) << err.str();
    EXPECT_EQ(notationCommand({"startpos"}, out, err), 2);
}

}  // namespace
