// The root-move side of the search limits: moves the caller bans, and the
// report of each root move as an iteration reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SearchLimits.h"
#include "test_support.h"

using namespace engine_test;

namespace {

// Black has only its king, with two legal steps (d9 would face the red king).
constexpr const char* kKingWalk = "4k4/9/9/9/9/9/9/9/4A4/3K5 b";

std::vector<uint16_t> legalMoves(const char* fen) {
    auto pos = positionFrom(fen);
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    std::vector<uint16_t> legal;
    const int count = pos->genMoves(moves);
    for (int i = 0; i < count; ++i) {
        if (!pos->makeMove(moves[i])) continue;
        pos->undoMakeMove();
        legal.push_back(moves[i]);
    }
    return legal;
}

uint16_t bestWithBans(const char* fen, const std::vector<uint16_t>& banned, int depth) {
    auto engine = std::make_unique<CCEngine>();
    auto pos = positionFrom(fen);
    SearchLimits limits = SearchLimits::toDepth(depth);
    limits.bannedMoves = banned;
    engine->startEngine(pos.get(), limits);
    return engine->getResult();
}

TEST(BannedMoves, TheSearchPlaysNoneOfThem) {
    const char* fen = kStartFen;
    const uint16_t free = bestWithBans(fen, {}, 4);
    ASSERT_NE(free, 0);
    std::vector<uint16_t> banned = {free};
    const uint16_t second = bestWithBans(fen, banned, 4);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, free);
    // All moves but one banned: that one is played without a search.
    std::vector<uint16_t> allButLast = legalMoves(fen);
    const uint16_t kept = allButLast.back();
    allButLast.pop_back();
    EXPECT_EQ(bestWithBans(fen, allButLast, 4), kept);
}

TEST(BannedMoves, NoMoveLeftIsNoMove) {
    const std::vector<uint16_t> all = legalMoves(kKingWalk);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(bestWithBans(kKingWalk, all, 3), 0);
}

TEST(RootMoves, EachLegalRootMoveIsReportedOnceAnIteration) {
    auto engine = std::make_unique<CCEngine>();
    auto pos = positionFrom(kStartFen);
    std::vector<std::vector<uint16_t>> iterations(1);
    SearchLimits limits = SearchLimits::toDepth(3);
    limits.onRootMove = [&](uint16_t move, int number) {
        if (number == 1 && !iterations.back().empty()) iterations.emplace_back();
        EXPECT_EQ(number, static_cast<int>(iterations.back().size()) + 1);
        iterations.back().push_back(move);
    };
    engine->startEngine(pos.get(), limits);
    ASSERT_EQ(iterations.size(), 3u);
    for (const auto& moves : iterations) EXPECT_EQ(moves.size(), 44u);
}

}  // namespace
