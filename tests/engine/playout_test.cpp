// Seeded random games: after every move the incremental state equals a
// recomputation from the board, the generators and legalMove agree with
// each other, and taking every move back restores the start exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

struct Snapshot {
    uint8_t squares[256];
    uint32_t key;
    uint32_t lock;
    int red;
    int black;
    uint8_t side;
    int length;
    int distance;

    explicit Snapshot(const CCGameData& pos)
        : key(pos.zobristKey),
          lock(pos.zobristLock),
          red(pos.redValue),
          black(pos.blackValue),
          side(pos.side),
          length(pos.historyLength),
          distance(pos.distance) {
        std::memcpy(squares, pos.squares, sizeof(squares));
    }

    bool operator==(const Snapshot& o) const {
        return std::memcmp(squares, o.squares, sizeof(squares)) == 0 && key == o.key &&
               lock == o.lock && red == o.red && black == o.black && side == o.side &&
               length == o.length && distance == o.distance;
    }
};

void expectConsistent(const CCGameData& pos, int ply) {
    ASSERT_EQ(pos.inconsistency(), nullptr) << "ply " << ply;
}

// Every generated move passes legalMove, and every move of an own piece to
// a playing square that legalMove accepts was generated.
void expectGeneratorsAgree(const CCGameData& pos, int ply) {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    std::vector<uint16_t> all(moves, moves + count);
    for (const uint16_t m : all) ASSERT_TRUE(pos.legalMove(m)) << moveToIccs(m) << " ply " << ply;
    std::vector<uint16_t> accepted;
    for (int src = 0; src < 256; ++src) {
        if ((pos.squares[src] & SIDE_TAG(pos.side)) == 0) continue;
        for (int dst = 0; dst < 256; ++dst) {
            if (IN_BOARD(dst) && pos.legalMove(MOVE(src, dst))) accepted.push_back(MOVE(src, dst));
        }
    }
    std::vector<uint16_t> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::sort(accepted.begin(), accepted.end());
    ASSERT_EQ(sorted, accepted) << "ply " << ply;

    // Capture mode: the captures of the full list, in the same order, scored.
    int32_t scores[MAX_GEN_MOVES];
    const int captures = pos.genMoves(moves, scores);
    std::vector<uint16_t> expected;
    for (const uint16_t m : all) {
        if (pos.squares[DST(m)] != 0) expected.push_back(m);
    }
    ASSERT_EQ(std::vector<uint16_t>(moves, moves + captures), expected) << "ply " << ply;
    static constexpr int kAttackerCost[7] = {5, 1, 1, 3, 4, 3, 2};
    for (int i = 0; i < captures; ++i) {
        const int attacker = pos.squares[SRC(moves[i])] - SIDE_TAG(pos.side);
        ASSERT_EQ(scores[i], MVV[pos.squares[DST(moves[i])]] - kAttackerCost[attacker]);
    }
}

// makeMove's answer and check flag equal those of the full attack test on
// the board after the move.
void expectMakeMoveMatchesFullTest(CCGameData& pos, int ply) {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    for (int i = 0; i < count; ++i) {
        const uint8_t taken = pos.movePiece(moves[i]);
        const bool leavesKingAttacked = pos.checked();
        pos.changeSide();
        const bool givesCheck = pos.checked();
        pos.changeSide();
        pos.undoMovePiece(moves[i], taken);
        const bool made = pos.makeMove(moves[i]);
        ASSERT_EQ(made, !leavesKingAttacked) << moveToIccs(moves[i]) << " ply " << ply;
        if (!made) continue;
        ASSERT_EQ(pos.inCheck(), givesCheck) << moveToIccs(moves[i]) << " ply " << ply;
        pos.undoMakeMove();
    }
}

std::vector<uint16_t> legalMoves(CCGameData& pos) {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    std::vector<uint16_t> legal;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        pos.undoMakeMove();
        legal.push_back(moves[i]);
    }
    return legal;
}

struct PlayoutCase {
    const char* fen;
    unsigned seed;
};

class Playout : public ::testing::TestWithParam<PlayoutCase> {};

TEST_P(Playout, IncrementalStateAndRoundTrip) {
    const PlayoutCase& c = GetParam();
    auto pos = positionFrom(c.fen);
    std::mt19937 random(c.seed);
    const Snapshot start(*pos);
    std::vector<Snapshot> before;
    std::vector<bool> wasNull;
    // Up to 256 plies of the game plus a few passes: the enlarged history
    // holds them.
    for (int ply = 0; ply < 270; ++ply) {
        expectConsistent(*pos, ply);
        expectGeneratorsAgree(*pos, ply);
        expectMakeMoveMatchesFullTest(*pos, ply);
        const std::vector<uint16_t> legal = legalMoves(*pos);
        ASSERT_EQ(pos->isMate(), legal.empty()) << "ply " << ply;
        if (legal.empty()) break;
        before.emplace_back(*pos);
        if (!pos->inCheck() && random() % 16 == 0) {
            pos->nullMove();
            wasNull.push_back(true);
            continue;
        }
        ASSERT_TRUE(pos->makeMove(legal[random() % legal.size()]));
        wasNull.push_back(false);
    }
    while (!before.empty()) {
        if (wasNull.back()) {
            pos->undoNullMove();
        } else {
            pos->undoMakeMove();
        }
        ASSERT_TRUE(Snapshot(*pos) == before.back()) << "after undoing ply " << before.size();
        before.pop_back();
        wasNull.pop_back();
    }
    EXPECT_TRUE(Snapshot(*pos) == start);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, Playout,
    ::testing::Values(
        PlayoutCase{kStartFen, 1}, PlayoutCase{kStartFen, 2}, PlayoutCase{kStartFen, 3},
        PlayoutCase{"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", 4},
        PlayoutCase{"1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w", 5},
        PlayoutCase{"4kcP1N/8n/3rb4/9/9/9/9/3p1A3/4K4/5CB2 w", 6},
        PlayoutCase{"1C2ka3/9/C1Nab1n2/p3p3p/6p2/9/P3P3P/3AB4/3p2c2/c1BAK4 w", 7},
        // The side that is not to move is attacked: a position no game
        // reaches, but one a FEN can give.
        PlayoutCase{"4k4/4R4/9/9/9/9/9/9/4r4/3K5 w", 8},
        PlayoutCase{"3k5/9/9/9/9/9/9/9/9/3K5 b", 9}));

TEST(MakeMove, MatchesTheFullTestAfterPassesInAnAttackedPosition) {
    auto pos = positionFrom("4k4/4R4/9/9/9/9/9/9/4r4/3K5 w");
    pos->nullMove();
    expectMakeMoveMatchesFullTest(*pos, 1);
    pos->nullMove();
    expectMakeMoveMatchesFullTest(*pos, 2);
    // Positions built without setIrrev know nothing of either king yet.
    CCGameData bare;
    ASSERT_TRUE(bare.fromFen("4k4/4R4/9/9/9/9/9/9/4r4/3K5 b"));
    bare.historyLength = 0;
    expectMakeMoveMatchesFullTest(bare, 0);
}

}  // namespace
