// Damaged input from outside: FEN text with arbitrary bytes and move lists
// with arbitrary 16-bit values. Nothing may crash, and every position built
// from them must stay consistent.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "engine/Interface.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

// FEN-like text: mostly FEN characters, now and then any byte.
std::string damagedFen(std::mt19937& random) {
    static const std::string alphabet = "rnbakcpRNBAKCP123456789/ wbEhX0-";
    std::string text;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) {
        text += random() % 10 == 0 ? static_cast<char>(1 + random() % 255)
                                   : alphabet[random() % alphabet.size()];
    }
    return text;
}

TEST(Robustness, DamagedFenGivesAConsistentPosition) {
    std::mt19937 random(7);
    auto pos = std::make_unique<CCGameData>();
    auto again = std::make_unique<CCGameData>();
    for (int i = 0; i < 3000; ++i) {
        const std::string fen = damagedFen(random);
        pos->setupNew(fen.c_str());
        ASSERT_EQ(pos->inconsistency(), nullptr) << fen;
        uint16_t moves[MAX_GEN_MOVES];
        ASSERT_LE(pos->genMoves(moves), MAX_GEN_MOVES) << fen;
        // The text written back is read as the same position.
        again->setupNew(fenOf(*pos).c_str());
        ASSERT_EQ(again->zobristKey, pos->zobristKey) << fen;
    }
}

TEST(Robustness, ArbitraryMovesAreJudgedOrSkipped) {
    std::mt19937 random(11);
    const auto* start = reinterpret_cast<const unsigned char*>(kStartFen);
    CE_Create();
    for (int i = 0; i < 300; ++i) {
        std::vector<uint16_t> moves;
        const int count = static_cast<int>(random() % 40);
        for (int j = 0; j < count; ++j) moves.push_back(static_cast<uint16_t>(random()));
        const uint16_t judged = static_cast<uint16_t>(random());
        const Verdict verdict = CE_MakeMove(start, moves.data(), count, judged);
        ASSERT_LE(verdict, Verdict::Check);
        unsigned char board[256];
        CE_FenToBoard(board, start, moves.data(), count);
    }
    CE_Recycle();
}

TEST(Robustness, DamagedFenThroughTheInterface) {
    std::mt19937 random(13);
    unsigned char board[256];
    for (int i = 0; i < 300; ++i) {
        const std::string fen = damagedFen(random);
        const auto* text = reinterpret_cast<const unsigned char*>(fen.c_str());
        CE_FenToBoard(board, text, nullptr, 0);
        for (int sq = 0; sq < 256; ++sq) {
            if (!IN_BOARD(sq)) {
                ASSERT_EQ(board[sq], '0');
            }
        }
        const Verdict verdict = CE_MakeMove(text, nullptr, 0, mv("b0c2"));
        ASSERT_LE(verdict, Verdict::Check);
    }
    // An unreadable FEN is the opening: the search answers with an opening move.
    const auto* damaged = reinterpret_cast<const unsigned char*>(
        "\x01\xff"
        "E/9");
    const int best = CE_BestMove(damaged, nullptr, 0, 10);
    const auto* start = reinterpret_cast<const unsigned char*>(kStartFen);
    EXPECT_EQ(CE_MakeMove(start, nullptr, 0, static_cast<uint16_t>(best)), Verdict::Legal);
    CE_Recycle();
}

}  // namespace
