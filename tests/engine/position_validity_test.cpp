#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/PositionValidity.h"
#include "engine/tool/Commands.h"
#include "engine/tool/Ucci.h"
#include "test_support.h"

using namespace engine_test;

namespace {

// The placement of a FEN put on the board piece by piece, so that a board
// with more of a kind than fromFen takes (as an editor may build) can be
// looked at too.
std::unique_ptr<CCGameData> boardOf(const std::string& fen) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupEmpty();
    int rank = CCStatic::RANK_TOP;
    int file = CCStatic::FILE_LEFT;
    size_t i = 0;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            ++rank;
            file = CCStatic::FILE_LEFT;
        } else if (c >= '1' && c <= '9') {
            file += c - '0';
        } else {
            const bool black = c >= 'a';
            const int type =
                CCStatic::FEN_CHAR_TO_PIECE(static_cast<unsigned char>(black ? c - 32 : c));
            pos->addPiece(static_cast<uint8_t>(CCStatic::COORD_XY(file++, rank)),
                          static_cast<uint8_t>(type + (black ? 16 : 8)));
        }
    }
    if (i + 1 < fen.size() && fen[i + 1] == 'b') pos->changeSide();
    return pos;
}

struct Impossible {
    const char* what;
    const char* fen;
    PositionFault fault;
    const char* message;
};

const std::vector<Impossible> kImpossible = {
    {"no black king", "9/9/9/9/9/9/9/9/9/4K4 w", PositionFault::NoKing, "black has no king"},
    {"no red king", "4k4/9/9/9/9/9/9/9/9/9 w", PositionFault::NoKing, "red has no king"},
    {"two black kings", "3k1k3/9/9/9/9/9/9/9/9/3K5 w", PositionFault::TwoKings,
     "black has 2 kings"},
    {"three chariots", "RRR1k4/9/9/9/9/9/9/9/9/3K5 w", PositionFault::TooManyPieces,
     "red has more than 2 chariots"},
    {"six soldiers", "4k4/9/9/9/ppppp4/p8/9/9/9/3K5 w", PositionFault::TooManyPieces,
     "black has more than 5 soldiers"},
    {"king out of the palace", "4k4/9/9/9/9/9/9/9/9/K8 w", PositionFault::PieceOffItsPoints,
     "the red king on a0 stands outside its palace"},
    {"black king across the river", "9/9/9/9/9/4k4/9/9/9/3K5 w", PositionFault::PieceOffItsPoints,
     "the black king on e4 stands outside its palace"},
    {"advisor in the palace's middle of an edge", "4k4/9/9/9/9/9/9/9/9/3KA4 w",
     PositionFault::PieceOffItsPoints, "the red advisor on e0 stands where an advisor never can"},
    {"black advisor off the cross", "3ka4/9/9/9/9/9/9/9/9/4K4 w", PositionFault::PieceOffItsPoints,
     "the black advisor on e9 stands where an advisor never can"},
    {"elephant off its points", "4k4/9/9/9/9/9/9/9/9/3KB4 w", PositionFault::PieceOffItsPoints,
     "the red elephant on e0 stands where an elephant never can"},
    {"black elephant across the river", "4k4/9/9/9/9/9/9/2b6/9/3K5 w",
     PositionFault::PieceOffItsPoints,
     "the black elephant on c2 stands where an elephant never can"},
    {"soldier behind its start", "4k4/9/9/9/9/9/9/P8/9/3K5 w", PositionFault::PieceOffItsPoints,
     "the red soldier on a2 stands behind its starting rank"},
    {"soldier stepped sideways before the river", "4k4/9/9/9/9/9/1P7/9/9/3K5 w",
     PositionFault::PieceOffItsPoints, "the red soldier on b3 stands where a soldier never comes"},
    {"black soldier on a file it cannot reach", "4k4/9/9/1p7/9/9/9/9/9/3K5 w",
     PositionFault::PieceOffItsPoints,
     "the black soldier on b6 stands where a soldier never comes"},
    {"two soldiers on one file before the river", "4k4/9/9/9/9/P8/P8/9/9/3K5 w",
     PositionFault::PieceOffItsPoints, "red has two soldiers before the river on file a"},
    {"kings facing", "4k4/9/9/9/9/9/9/9/9/4K4 b", PositionFault::KingsFacing,
     "the kings face each other with nothing between them"},
    {"side not to move in check", "4k4/9/9/9/9/9/9/9/4R4/3K5 w",
     PositionFault::SideNotToMoveInCheck, "black is in check with red to move"},
    {"red in check with black to move", "4k4/9/9/9/9/9/9/9/9/3K2r2 b",
     PositionFault::SideNotToMoveInCheck, "red is in check with black to move"},
};

class ImpossiblePosition : public ::testing::TestWithParam<Impossible> {};

TEST_P(ImpossiblePosition, IsRefusedWithItsReason) {
    const Impossible& c = GetParam();
    const PositionProblem problem = positionProblem(*boardOf(c.fen));
    EXPECT_EQ(problem.fault, c.fault) << c.what;
    EXPECT_EQ(problem.message, c.message) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ImpossiblePosition, ::testing::ValuesIn(kImpossible));

TEST(PositionValidity, PositionsOfRealGamesPass) {
    const char* possible[] = {
        kStartFen,
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
        // Elephants and advisors on their points away from the start.
        "3ak4/4a4/b7b/9/9/2B3B2/9/3A1A3/9/4K4 w",
        // Soldiers across the river stand anywhere, one in the palace.
        "3k5/9/4P4/1P7/8p/9/9/5p3/9/4K4 w",
        // Check on the side to move is a position like any other.
        "4k4/9/9/9/9/9/9/9/4R4/3K5 b",
        // A king in the palace's corner, the other king on the same file
        // behind a piece.
        "3k5/9/9/9/9/3r5/9/9/9/3K5 w",
        "3k5/9/9/9/9/9/9/9/3C5/3K5 w",
        "3k5/3c5/9/9/9/9/9/9/9/3K5 b",
    };
    for (const char* fen : possible) {
        EXPECT_EQ(positionProblem(*boardOf(fen)).message, "") << fen;
    }
}

// Too many of a kind are refused before fromFen, which cannot hold them.
TEST(PositionValidity, CountsAreCheckedBeforeTheBoard) {
    PieceCounts counts = {};
    counts[0][CCStatic::PIECE_KING] = 1;
    counts[1][CCStatic::PIECE_KING] = 1;
    EXPECT_EQ(countProblem(counts).fault, PositionFault::None);
    counts[1][CCStatic::PIECE_CANNON] = 3;
    EXPECT_EQ(countProblem(counts).message, "black has more than 2 cannons");
    counts[0][CCStatic::PIECE_KING] = 0;
    EXPECT_EQ(countProblem(counts).message, "red has no king");
}

// Each one through the tool: status 2 with the reason, before any search.
TEST(PositionValidity, TheToolRefusesEveryImpossiblePosition) {
    for (const Impossible& c : kImpossible) {
        std::ostringstream out, err;
        EXPECT_EQ(bestCommand({c.fen, "", "100"}, out, err), 2) << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    }
}

// The search in such a position would capture the king or step off the
// board; the interface plays on the standard opening instead.
TEST(PositionValidity, TheInterfaceReadsAnImpossiblePositionAsTheOpening) {
    const auto* fen = reinterpret_cast<const unsigned char*>("4k4/9/9/9/9/9/9/9/4R4/3K5 w");
    EXPECT_EQ(CE_PositionFen(fen, nullptr, 0), kStartFen);
    const int move = CE_BestMove(fen, nullptr, 0, 50);
    EXPECT_EQ(CE_MakeMove(reinterpret_cast<const unsigned char*>(kStartFen), nullptr, 0,
                          static_cast<uint16_t>(move)),
              Verdict::Legal)
        << moveToIccs(static_cast<uint16_t>(move));
    EXPECT_EQ(CE_MakeMove(fen, nullptr, 0, mv("e1e9")), Verdict::BreaksRules);
    CE_Recycle();
}

std::string protocolOutput(Dialect dialect, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    runUcci(in, out, dialect);
    return out.str();
}

TEST(PositionValidity, TheProtocolAnswersWithoutAMoveAndSaysWhy) {
    const std::string ucci = protocolOutput(
        Dialect::Ucci, "position fen 4k4/9/9/9/9/9/9/9/4R4/3K5 w moves\ngo depth 3\n");
    EXPECT_NE(ucci.find("info string go: position rejected: impossible position"),
              std::string::npos)
        << ucci;
    EXPECT_NE(ucci.find("black is in check with red to move"), std::string::npos) << ucci;
    EXPECT_NE(ucci.find("\nnobestmove\n"), std::string::npos) << ucci;
    const std::string uci =
        protocolOutput(Dialect::Uci, "position fen 4k4/9/9/9/9/9/9/9/9/4K4 w\ngo depth 3\n");
    EXPECT_NE(uci.find("the kings face each other"), std::string::npos) << uci;
    EXPECT_NE(uci.find("\nbestmove 0000\n"), std::string::npos) << uci;
}

}  // namespace
