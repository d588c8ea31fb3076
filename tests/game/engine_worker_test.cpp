#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameData.h"
#include "engine/ProvenLine.h"
#include "engine/Static.h"
#include "game/EngineWorker.h"
#include "runtime/TaskQueue.h"

namespace {

constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// What the headless frame does before it runs the queue.
void nextFrame() {
    rt::mainThreadQueue().awaitExpected();
    rt::mainThreadQueue().runPending();
}

bool legalAtStart(uint16_t move) {
    CCGameData pos;
    pos.setupNew(kStartFen);
    return pos.legalMove(move) && pos.makeMove(move);
}

TEST(EngineWorker, TheMoveArrivesOnTheMainThreadQueue) {
    EngineWorker worker;
    std::vector<uint16_t> replies;
    worker.search(kStartFen, nullptr, 0, 100, [&](uint16_t move) { replies.push_back(move); });
    EXPECT_TRUE(worker.isThinking());
    nextFrame();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(legalAtStart(replies[0]));
    EXPECT_FALSE(worker.isThinking());
}

// Red mates in 3 (engine/ProvenLine's tests): in reach the worker answers
// with the proven move and no search, beyond it with the engine's or none.
TEST(EngineWorker, APuzzlesMoveIsTheProvenOneWithinReach) {
    constexpr const char* kMateInThree = "9/4k4/4N4/9/9/C8/9/9/9/4K4 w";
    CCGameData pos;
    pos.setupNew(kMateInThree);
    MateProver prover(kPuzzleProofHashBits);
    const ProofReach inReach{3, MateScope::AllMoves, 1000000, false};
    const uint16_t proven = provenWinningMove(prover, pos, inReach).move;
    ASSERT_NE(proven, 0);

    EngineWorker worker;
    std::vector<uint16_t> replies;
    const auto keep = [&](uint16_t move) { replies.push_back(move); };
    worker.search(kMateInThree, nullptr, 0, 100, keep, FULL_STRENGTH, inReach);
    nextFrame();
    ProofReach tooShort = inReach;
    tooShort.redMoves = 2;
    worker.search(kMateInThree, nullptr, 0, 100, keep, FULL_STRENGTH, tooShort);
    nextFrame();
    tooShort.engineBeyond = true;
    worker.search(kMateInThree, nullptr, 0, 100, keep, FULL_STRENGTH, tooShort);
    nextFrame();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0], proven);
    EXPECT_EQ(replies[1], 0);
    EXPECT_NE(replies[2], 0);
}

TEST(EngineWorker, ACancelledOrReplacedSearchNeverAnswers) {
    EngineWorker worker;
    std::vector<int> answered;
    // Long enough that only the stop flag can end it in reasonable time.
    worker.search(kStartFen, nullptr, 0, 600000, [&](uint16_t) { answered.push_back(1); });
    worker.search(kStartFen, nullptr, 0, 600000, [&](uint16_t) { answered.push_back(2); });
    worker.cancel();
    EXPECT_FALSE(worker.isThinking());
    worker.search(kStartFen, nullptr, 0, 50, [&](uint16_t) { answered.push_back(3); });
    nextFrame();
    EXPECT_EQ(answered, std::vector<int>{3});
}

TEST(EngineWorker, HeldAnswersWaitForTheRelease) {
    EngineWorker worker;
    int answers = 0;
    rt::mainThreadQueue().holdExpected(true);
    worker.search(kStartFen, nullptr, 0, 50, [&](uint16_t) { ++answers; });
    for (int frame = 0; frame < 5; ++frame) nextFrame();
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(worker.isThinking());
    rt::mainThreadQueue().holdExpected(false);
    nextFrame();
    EXPECT_EQ(answers, 1);
}

TEST(EngineWorker, AnAnswerOutlivingItsWorkerIsDropped) {
    int answers = 0;
    auto worker = std::make_unique<EngineWorker>();
    worker->search(kStartFen, nullptr, 0, 50, [&](uint16_t) { ++answers; });
    rt::mainThreadQueue().awaitExpected();
    worker.reset();
    rt::mainThreadQueue().runPending();
    EXPECT_EQ(answers, 0);
}

TEST(EngineWorker, ALeftWorkerEndsItsSearchAtOnce) {
    int answers = 0;
    {
        EngineWorker worker;
        worker.search(kStartFen, nullptr, 0, 600000, [&](uint16_t) { ++answers; });
    }
    nextFrame();
    EXPECT_EQ(answers, 0);
}

}  // namespace
