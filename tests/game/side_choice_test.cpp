#include <gtest/gtest.h>

#include <set>

#include "ScratchFolder.h"
#include "game/GameMode.h"
#include "game/SideChoice.h"
#include "runtime/Settings.h"

namespace {

class SideChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db")); }
    void TearDown() override { rt::settings().close(); }

    rt::testing::ScratchFolder scratch_;
};

struct SideCase {
    const char* stored;  // null: nothing stored
    int32_t mode;
    PlayerSide side;
};

TEST_F(SideChoiceTest, TheChoiceHoldsInTheFullGamesOnly) {
    const SideCase cases[] = {
        {nullptr, kModePrimary, PlayerSide::Red},
        {"black", kModeSuper, PlayerSide::Black},
        {"red", kModeMedium, PlayerSide::Red},
        {"purple", kModeSenior, PlayerSide::Red},
        {"black", kModeEndGameBasic, PlayerSide::Red},
        {"black", kModeEndGameQldx, PlayerSide::Red},
        {"black", kModeTwoPlayers, PlayerSide::Both},
        {"random", kModeEndGameSenior, PlayerSide::Red},
    };
    for (const SideCase& c : cases) {
        if (c.stored) rt::settings().setString(kPlayerSideKey, c.stored);
        EXPECT_EQ(sideForNewGame(c.mode), c.side)
            << (c.stored ? c.stored : "none") << " " << c.mode;
    }
}

// Drawn for each game: in 64 games both sides come up (all but certainly).
TEST_F(SideChoiceTest, RandomDrawsEitherSideForEachGame) {
    rt::settings().setString(kPlayerSideKey, "random");
    std::set<PlayerSide> drawn;
    for (int game = 0; game < 64; ++game) drawn.insert(sideForNewGame(kModePrimary));
    EXPECT_EQ(drawn, (std::set<PlayerSide>{PlayerSide::Red, PlayerSide::Black}));
}

}  // namespace
