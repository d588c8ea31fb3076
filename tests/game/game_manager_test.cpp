#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "ScratchFolder.h"
#include "game/GameManager.h"
#include "runtime/Settings.h"

namespace {

// Each test plays on a fresh store file, as a new installation would.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(dir_ / "profile.db"));
    }
    void TearDown() override { rt::settings().close(); }

    GameManager& profile = GameManager::shared();
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path dir_;
};

TEST_F(GameManagerTest, FreshProfileReadsTheDefaults) {
    EXPECT_EQ(profile.getScore(), 1000);
    EXPECT_EQ(profile.getGold(), 1000);
    EXPECT_EQ(profile.getRelife(), 5);
    EXPECT_EQ(profile.getHintRest(), 10);
    EXPECT_EQ(profile.getTakebackRest(), 10);
    EXPECT_EQ(profile.getGameTimes(), 0);
    EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 0);
    EXPECT_EQ(profile.getEndLevelIdx(), 0);
    EXPECT_FALSE(profile.getIsUnlockEndgameSenior());
}

TEST_F(GameManagerTest, ReductionsClampOnlyGoldAndRevives) {
    profile.reduceGold(800);
    profile.reduceGold(300);
    EXPECT_EQ(profile.getGold(), 0);
    profile.reduceRelife(9);
    EXPECT_EQ(profile.getRelife(), 0);

    profile.reduceHintRest(11);
    EXPECT_EQ(profile.getHintRest(), -1);
    profile.reduceTakebackRest(10);
    profile.reduceTakebackRest(1);
    EXPECT_EQ(profile.getTakebackRest(), -1);
}

TEST_F(GameManagerTest, ScoreIsNotFlooredButNeverWraps) {
    profile.addScore(-1000 - 200);
    EXPECT_EQ(profile.getScore(), -200);

    profile.addGold(INT_MAX);
    EXPECT_EQ(profile.getGold(), INT_MAX);
    profile.reduceGold(INT_MIN);
    EXPECT_EQ(profile.getGold(), INT_MAX);
}

TEST_F(GameManagerTest, WritesReachTheStoreAtOnce) {
    profile.addGold(25);
    profile.addOneGameTimes();
    EXPECT_EQ(rt::settings().getInt(kStrGold, 0), 1025);
    EXPECT_EQ(rt::settings().getInt(kStrGameTimes, 0), 1);

    // A value written behind the profile's back is what it reads next.
    rt::settings().setInt(kStrHint, 3);
    EXPECT_EQ(profile.getHintRest(), 3);
}

TEST_F(GameManagerTest, BasicLadderWrapsAndUnlocksTheSeniorLadder) {
    rt::settings().setInt(kEndGameBasic, 8);
    profile.increaseOneEndgameBasicLevelIdx();
    EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 9);
    EXPECT_FALSE(profile.basicLadderDone);
    EXPECT_FALSE(profile.getIsUnlockEndgameSenior());
    EXPECT_FALSE(profile.isBasicLadderSolved());

    profile.increaseOneEndgameBasicLevelIdx();
    EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 0);
    EXPECT_TRUE(profile.basicLadderDone);
    EXPECT_TRUE(profile.getIsUnlockEndgameSenior());
    EXPECT_TRUE(profile.isBasicLadderSolved());

    profile.increaseOneEndgameBasicLevelIdx();
    EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 1);
    EXPECT_FALSE(profile.basicLadderDone);
    EXPECT_TRUE(profile.getIsUnlockEndgameSenior());
    EXPECT_TRUE(profile.isBasicLadderSolved()) << "solved for good";
}

TEST_F(GameManagerTest, SeniorLadderWrapsBeforeTheEmptyLastEntry) {
    profile.updateEndLevelIdx(3597);
    profile.increameOneEndLevelIdx();
    EXPECT_EQ(profile.getEndLevelIdx(), 3598);
    EXPECT_FALSE(profile.isSeniorLadderSolved());
    profile.increameOneEndLevelIdx();
    EXPECT_EQ(profile.getEndLevelIdx(), 0);
    EXPECT_TRUE(profile.isSeniorLadderSolved());
}

// A stored position outside its ladder is set back to the first one in the
// store, so the next win moves to the second position and the senior ladder
// stays locked.
TEST_F(GameManagerTest, StoredLadderIndexOutsideItsLadderStartsItOver) {
    for (const int32_t stored : {50, 10, -1, INT32_MAX}) {
        rt::settings().setInt(kEndGameBasic, stored);
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 0) << stored;
        EXPECT_EQ(rt::settings().getInt(kEndGameBasic, -7), 0) << stored;
        profile.increaseOneEndgameBasicLevelIdx();
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), 1) << stored;
        EXPECT_FALSE(profile.getIsUnlockEndgameSenior()) << stored;
    }
    for (const int32_t stored : {3599, -2}) {
        profile.updateEndLevelIdx(stored);
        profile.increameOneEndLevelIdx();
        EXPECT_EQ(profile.getEndLevelIdx(), 1) << stored;
    }
}

}  // namespace
