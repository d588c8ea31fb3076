// Senior puzzles played against the real engine thread: red plays a
// shortest-mate move every time, black the game's own defence, and each
// game lasts exactly its recorded length. The entries are picked by their
// recorded lengths, so a regenerated ladder picks others. The engine's
// search alone defends the shorter ones as well, but not every longer one
// (the first 7-move entry, as the ladder stands, falls a move early).
#include <gtest/gtest.h>

#include <string>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "engine/GameData.h"
#include "engine/ProvenLine.h"
#include "game/GameManager.h"
#include "game/Match.h"
#include "game/MatchEngine.h"
#include "game/StartingPositions.h"
#include "runtime/Settings.h"
#include "runtime/TaskQueue.h"

namespace {

class QuietEvents : public MatchEvents {
public:
    void moved(Side, uint16_t, Verdict, char) override {}
    void refused(Side, uint16_t, Verdict) override { ++refusals; }
    void tookBack(uint16_t, char) override {}
    void ended(Outcome) override {}
    int refusals = 0;
};

// The first senior entry of `redMoves` proven over all moves, -1 for none.
int firstEntryOf(int redMoves) {
    for (int i = 0; i < kInitEndgameSenior - 1; ++i) {
        const EndgameMate& mate = kSeniorMates[i];
        if (!mate.checksOnly && mate.redMoves == redMoves) return i;
    }
    return -1;
}

// Red's first move of a shortest mate from the game's position, proven on
// the test's own prover without the game's budget.
uint16_t shortestMateMove(const Match& match, int redMovesLeft) {
    CCGameData pos;
    pos.setupNew(CE_PositionFen(reinterpret_cast<const unsigned char*>(match.startFen().c_str()),
                                match.history().data(), static_cast<int>(match.history().size()))
                     .c_str());
    MateProver prover(kPuzzleProofHashBits);
    return provenWinningMove(prover, pos, {redMovesLeft, MateScope::AllMoves, 50000000, false})
        .move;
}

class PuzzleDefence : public ::testing::Test {
protected:
    void SetUp() override {
        rt::testing::useBuiltResources();
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
    }
    void TearDown() override { rt::settings().close(); }

    // Red's moves until the game ends or the record is used up.
    void playShortestMates(Match& match, int record) {
        while (!match.isOver() && match.redMovesPlayed() < record) {
            const uint16_t move = shortestMateMove(match, record - match.redMovesPlayed());
            ASSERT_NE(move, 0) << "red left the mate after " << match.redMovesPlayed();
            ASSERT_TRUE(match.play(move));
            while (match.isEngineThinking()) {
                rt::mainThreadQueue().awaitExpected();
                rt::mainThreadQueue().runPending();
            }
        }
    }

    rt::testing::ScratchFolder scratch_;
};

TEST_F(PuzzleDefence, AShortestSolutionTakesExactlyTheRecordAgainstTheGamesDefence) {
    WorkerMatchEngine engine;
    QuietEvents events;
    Match match(engine, events, [] { return 0L; });
    for (int record = 3; record <= 7; ++record) {
        const int entry = firstEntryOf(record);
        if (entry < 0) continue;
        SCOPED_TRACE("entry " + std::to_string(entry));
        GameManager::shared().updateEndLevelIdx(entry);
        match.start(kModeEndGameSenior);
        ASSERT_EQ(match.ladderIndex(), entry);
        playShortestMates(match, record);
        EXPECT_EQ(events.refusals, 0);
        EXPECT_EQ(match.outcome(), Outcome::RedWins);
        EXPECT_EQ(match.redMovesPlayed(), record);
    }
}

}  // namespace
