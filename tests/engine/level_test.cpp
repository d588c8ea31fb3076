// The weaker levels: their mistakes must be misses a beginner can punish,
// never a move into a mate in one, and they must vary from game to game.
#include "engine/Level.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

// Long enough that only the levels' depths bound these searches.
constexpr long kAmpleBudgetMs = 100'000;

// Whether the side to move after mv can mate at once.
bool allowsMateInOne(CCGameData& pos, uint16_t mv) {
    pos.makeMove(mv);
    bool mate = false;
    for (const uint16_t reply : legalMoves(pos)) {
        pos.makeMove(reply);
        mate = pos.isMate();
        pos.undoMakeMove();
        if (mate) break;
    }
    pos.undoMakeMove();
    return mate;
}

uint16_t levelMove(CCEngine& engine, CCGameData& pos, int level, uint32_t seed) {
    SearchLimits limits = levelLimits(level, kAmpleBudgetMs, seed);
    limits.paceToBudget = false;
    engine.startEngine(&pos, limits);
    return engine.getResult();
}

TEST(Level, WeakestNeverWalksIntoAMateInOne) {
    auto engine = std::make_unique<CCEngine>();
    int checkedMoves = 0;
    for (const char* opening : {"h2e2", "b0c2", "c3c4", "h2d2"}) {
        auto pos = positionFrom(kStartFen);
        pos->makeMove(mv(opening));
        for (int ply = 1; ply < 160 && !pos->isMate(); ++ply) {
            const bool weakest = ply % 2 == 1;
            const uint16_t move = levelMove(*engine, *pos, weakest ? 0 : 1, ply);
            ASSERT_NE(move, 0);
            if (weakest) {
                bool avoidable = false;
                for (const uint16_t other : legalMoves(*pos)) {
                    avoidable = avoidable || !allowsMateInOne(*pos, other);
                }
                if (avoidable) {
                    EXPECT_FALSE(allowsMateInOne(*pos, move)) << fenOf(*pos);
                    ++checkedMoves;
                }
            }
            pos->makeMove(move);
            if (pos->repStatus(3) != 0) break;
        }
    }
    EXPECT_GT(checkedMoves, 40);
}

TEST(Level, WeakLevelsVaryWithTheSeedAndTheTopDoesNot) {
    auto engine = std::make_unique<CCEngine>();
    auto pos = positionFrom("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    std::set<uint16_t> weakest, top;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const uint16_t move = levelMove(*engine, *pos, 0, seed);
        EXPECT_EQ(levelMove(*engine, *pos, 0, seed), move) << "seed " << seed;
        weakest.insert(move);
        SearchLimits full = levelLimits(FULL_STRENGTH, kAmpleBudgetMs, seed);
        full.maxDepth = 4;
        full.paceToBudget = false;
        engine->startEngine(pos.get(), full);
        top.insert(engine->getResult());
    }
    EXPECT_GE(weakest.size(), 3u);
    EXPECT_EQ(top.size(), 1u);
}

// Its depth reached at once, a level waits out its share of the budget; a
// forced move is played at once.
TEST(Level, TakesItsTimeUnlessTheMoveIsForced) {
    struct Case {
        const char* fen;
        bool waits;
    };
    for (const Case& c : {Case{kStartFen, true}, Case{"5k3/9/9/9/9/9/9/9/r8/3K5 w", false}}) {
        auto engine = std::make_unique<CCEngine>();
        auto pos = positionFrom(c.fen);
        int64_t ms = 0;
        SearchLimits limits = levelLimits(0, 400, 1);
        limits.clock = [&ms] { return ++ms; };
        engine->startEngine(pos.get(), limits);
        EXPECT_EQ(ms >= 200, c.waits) << c.fen << ": the clock read " << ms;
    }
}

}  // namespace
