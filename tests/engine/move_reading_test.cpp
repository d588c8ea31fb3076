#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/GameReplay.h"
#include "engine/MoveNames.h"
#include "engine/MoveReading.h"
#include "test_support.h"

using namespace engine_test;

namespace {

struct Form {
    const char* fen;
    const char* text;
    const char* iccs;  // "" when the text names no move
};

constexpr const char* kAfterCentralCannon =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
constexpr const char* kRedRookTandem = "3k5/9/9/9/9/9/9/8R/8R/4K4 w";
constexpr const char* kBlackHorseTandem = "3k5/1n7/1n7/9/9/9/9/9/9/4K4 b";
constexpr const char* kBlackCannonTandem = "3k5/9/1c7/1c7/9/9/9/9/9/4K4 b";
constexpr const char* kThreeRedPawns = "4k4/9/2P6/2P6/2P6/9/9/9/9/3K5 w";
constexpr const char* kThreeBlackPawns = "4k4/9/9/9/9/2p6/2p6/2p6/9/3K5 b";
constexpr const char* kTwoPawnFiles = "4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w";
constexpr const char* kFiveBlackPawns = "4k4/9/9/9/9/p8/p8/p8/p8/p2K5 b";
constexpr const char* kLoneKings = "3k5/9/9/9/9/9/9/9/9/4K4 w";

class ReadsForm : public ::testing::TestWithParam<Form> {};

TEST_P(ReadsForm, AsTheMoveItNames) {
    const Form& c = GetParam();
    auto pos = positionFrom(c.fen);
    const uint16_t move = readMove(*pos, c.text);
    EXPECT_EQ(move == 0 ? "" : moveToIccs(move), c.iccs) << c.text << " in " << c.fen;
}

INSTANTIATE_TEST_SUITE_P(
    EveryPieceAndCharacterForm, ReadsForm,
    ::testing::Values(
        // Red, Chinese numerals, and each character form of the piece.
        Form{kStartFen, "炮二平五", "h2e2"}, Form{kStartFen, "砲二平五", "h2e2"},
        Form{kStartFen, "包二平五", "h2e2"}, Form{kStartFen, "马二进三", "h0g2"},
        Form{kStartFen, "馬二進三", "h0g2"}, Form{kStartFen, "傌二进三", "h0g2"},
        Form{kStartFen, "车一进一", "i0i1"}, Form{kStartFen, "車一進一", "i0i1"},
        Form{kStartFen, "俥一进一", "i0i1"}, Form{kStartFen, "伡一进一", "i0i1"},
        Form{kStartFen, "兵七进一", "c3c4"}, Form{kStartFen, "卒七进一", "c3c4"},
        Form{kStartFen, "相三进五", "g0e2"}, Form{kStartFen, "象三进五", "g0e2"},
        Form{kStartFen, "仕四进五", "f0e1"}, Form{kStartFen, "士四进五", "f0e1"},
        Form{kLoneKings, "帅五进一", "e0e1"}, Form{kLoneKings, "帥五進一", "e0e1"},
        Form{kLoneKings, "将五进一", "e0e1"}, Form{kLoneKings, "將5進1", "e0e1"},
        // ASCII and full-width digits for red.
        Form{kStartFen, "炮2平5", "h2e2"}, Form{kStartFen, "炮２平５", "h2e2"},
        // Black, full-width, ASCII and Chinese numerals.
        Form{kAfterCentralCannon, "炮８平５", "h7e7"}, Form{kAfterCentralCannon, "炮8平5", "h7e7"},
        Form{kAfterCentralCannon, "砲八平五", "h7e7"},
        Form{kAfterCentralCannon, "马８进７", "h9g7"}, Form{kAfterCentralCannon, "馬8進7", "h9g7"},
        Form{kAfterCentralCannon, "车９进１", "i9i8"}, Form{kAfterCentralCannon, "車9進1", "i9i8"},
        Form{kAfterCentralCannon, "卒７进１", "g6g5"}, Form{kAfterCentralCannon, "兵3进1", "c6c5"},
        Form{kAfterCentralCannon, "象３进５", "c9e7"}, Form{kAfterCentralCannon, "相7进5", "g9e7"},
        Form{kAfterCentralCannon, "士４进５", "d9e8"}, Form{kAfterCentralCannon, "仕6进5", "f9e8"},
        Form{kAfterCentralCannon, "将５进１", "e9e8"}, Form{kAfterCentralCannon, "帅5进1", "e9e8"},
        Form{kAfterCentralCannon, "炮８退１", "h7h8"},
        // WXF, capital or small letters, N and B for the horse and the
        // elephant, a dot for sideways.
        Form{kStartFen, "C2=5", "h2e2"}, Form{kStartFen, "c2.5", "h2e2"},
        Form{kStartFen, "H2+3", "h0g2"}, Form{kStartFen, "N2+3", "h0g2"},
        Form{kStartFen, "R1+1", "i0i1"}, Form{kStartFen, "P7+1", "c3c4"},
        Form{kStartFen, "E3+5", "g0e2"}, Form{kStartFen, "B3+5", "g0e2"},
        Form{kStartFen, "A4+5", "f0e1"}, Form{kLoneKings, "K5+1", "e0e1"},
        Form{kAfterCentralCannon, "h8+7", "h9g7"}, Form{kAfterCentralCannon, "c8=5", "h7e7"},
        Form{kAfterCentralCannon, "e3+5", "c9e7"}, Form{kAfterCentralCannon, "a4+5", "d9e8"},
        Form{kAfterCentralCannon, "k5+1", "e9e8"}, Form{kAfterCentralCannon, "p7+1", "g6g5"},
        // ICCS with and without the dash.
        Form{kStartFen, "h2e2", "h2e2"}, Form{kStartFen, "h2-e2", "h2e2"},
        Form{kStartFen, "H2-E2", "h2e2"}));

INSTANTIATE_TEST_SUITE_P(
    Tandems, ReadsForm,
    ::testing::Values(
        // Two on one file: 前/后, +/- after or before the letter.
        Form{kRedRookTandem, "前车平二", "i2h2"}, Form{kRedRookTandem, "后俥平二", "i1h1"},
        Form{kRedRookTandem, "R+=2", "i2h2"}, Form{kRedRookTandem, "-R=2", "i1h1"},
        Form{kRedRookTandem, "一车平二", "i2h2"}, Form{kRedRookTandem, "二车平二", "i1h1"},
        Form{kBlackHorseTandem, "前马进３", "b7c5"}, Form{kBlackHorseTandem, "後馬進4", "b8d7"},
        Form{kBlackCannonTandem, "后炮平３", "b7c7"}, Form{kBlackCannonTandem, "c-=3", "b7c7"},
        Form{kBlackCannonTandem, "前包进2", "b6b4"},
        // Written with the file instead: read when only one of them can.
        Form{kRedRookTandem, "车一进一", "i2i3"}, Form{kRedRookTandem, "车一平二", ""},
        // Three on one file: 前/中/后 and 一/二/三, both sides.
        Form{kThreeRedPawns, "前兵平八", "c7b7"}, Form{kThreeRedPawns, "中兵平六", "c6d6"},
        Form{kThreeRedPawns, "后兵平六", "c5d5"}, Form{kThreeRedPawns, "一兵平八", "c7b7"},
        Form{kThreeRedPawns, "二兵平六", "c6d6"}, Form{kThreeRedPawns, "三兵平六", "c5d5"},
        Form{kThreeRedPawns, "P+=8", "c7b7"}, Form{kThreeRedPawns, "P7=6", "c6d6"},
        Form{kThreeBlackPawns, "前卒平４", "c2d2"}, Form{kThreeBlackPawns, "中卒平２", "c3b3"},
        Form{kThreeBlackPawns, "后卒平4", "c4d4"}, Form{kThreeBlackPawns, "三卒平２", "c4b4"},
        Form{kThreeBlackPawns, "p+=4", "c2d2"},
        // Soldiers crowded on two files: the file stands for the piece.
        Form{kTwoPawnFiles, "前七平六", "c6d6"}, Form{kTwoPawnFiles, "后三平四", "g5f5"},
        Form{kTwoPawnFiles, "7+=6", "c6d6"},
        // Five on one file: counted from the front.
        Form{kFiveBlackPawns, "一卒平２", "a0b0"}, Form{kFiveBlackPawns, "二卒平２", "a1b1"},
        Form{kFiveBlackPawns, "五卒平２", "a4b4"}, Form{kFiveBlackPawns, "++=2", "a0b0"},
        Form{kFiveBlackPawns, "--=2", "a4b4"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, ReadsForm,
    ::testing::Values(Form{kStartFen, "马二进四", ""},   // not where a horse goes
                      Form{kStartFen, "炮二平十", ""},   // no such file
                      Form{kStartFen, "炮八进九", ""},   // blocked
                      Form{kStartFen, "h2e3", ""},       // breaks the movement rules
                      Form{kStartFen, "h7e7", ""},       // the other side's piece
                      Form{kStartFen, "炮二平五!", ""},  // a stray character
                      Form{kStartFen, "", ""}, Form{kStartFen, "C2=", ""},
                      Form{kLoneKings, "帅五平六", ""}));  // the kings would face

// Every name the game writes reads back as its move, in positions with
// tandems of every size along random games.
TEST(MoveReading, ReadsBackEveryNameTheGameWrites) {
    std::mt19937 random(20270102);
    const char* starts[] = {kStartFen, kThreeRedPawns, kFiveBlackPawns, kTwoPawnFiles,
                            "3ak4/4a4/9/PPPPP4/9/9/9/9/9/4K4 w"};
    int named = 0;
    for (int game = 0; game < 40; ++game) {
        auto pos = positionFrom(starts[game % 5]);
        for (int ply = 0; ply < 60; ++ply) {
            const std::vector<uint16_t> legal = legalMoves(*pos);
            if (legal.empty()) break;
            for (const uint16_t move : legal) {
                const MoveNames names = nameMove(*pos, move);
                ASSERT_EQ(readMove(*pos, names.chinese), move)
                    << names.chinese << " " << fenOf(*pos);
                ASSERT_EQ(readMove(*pos, names.wxf), move) << names.wxf << " " << fenOf(*pos);
                ++named;
            }
            pos->makeMove(legal[random() % legal.size()]);
        }
    }
    EXPECT_GT(named, 10000);
}

TEST(MoveReading, NormalizesEveryFormToOneAlphabet) {
    EXPECT_EQ(normalizedMove("马８進７"), "H8+7");
    EXPECT_EQ(normalizedMove("h8+7"), "H8+7");
    EXPECT_EQ(normalizedMove("前俥退1"), "fR-1");
    EXPECT_EQ(normalizedMove("後傌平九"), "bH=9");
    EXPECT_EQ(normalizedMove("炮二平五 "), "");
    EXPECT_EQ(normalizedMove("炮二x五"), "");
}

}  // namespace
