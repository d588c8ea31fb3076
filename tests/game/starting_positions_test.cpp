#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "engine/GameData.h"
#include "engine/PositionValidity.h"
#include "game/GameMode.h"
#include "game/StartingPositions.h"

namespace {

struct ModeCase {
    int32_t mode;
    int basicIndex;
    int seniorIndex;
    const char* expectedFen;
};

TEST(StartingPositions, EachModeStartsFromItsTable) {
    const ModeCase cases[] = {
        {kModePrimary, 3, 7, kFullFen},
        {kModeSuper, 0, 0, kFullFen},
        // A fresh profile starts both ladders at their first position.
        {kModeEndGameBasic, 0, 0, "1R4b2/2P1a2R1/3kba3/9/9/9/9/6n2/1r5r1/4K1p2 w"},
        {kModeEndGameSenior, 0, 0, "2ra5/5kcR1/5aN2/6n2/9/9/9/9/3p1p1r1/4K4 w"},
        {kModeEndGameBasic, 9, 0, "2n1k4/2P1a4/1C1r1a3/9/9/9/9/9/9/4K4 w"},
        {kModeEndGameSenior, 0, 3598, "8r/3nak2r/3a5/2pN2C2/2b1R1b1n/3p1p2c/9/5p3/4p4/5K1c1 w"},
        {kModeEndGameQxjh, 0, 0, kendfens_classics[0]},
        {kModeEndGameQyxl, 0, 0, kendfens_classics[1]},
        {kModeEndGameQldx, 0, 0, kendfens_classics[3]},
        {kModeTwoPlayers, 0, 0, kFullFen},
        // Values beyond the table start from the first classical endgame.
        {11, 0, 0, kendfens_classics[0]},
        {-1, 0, 0, kendfens_classics[0]},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(startingFen(c.mode, c.basicIndex, c.seniorIndex), c.expectedFen)
            << "mode " << c.mode;
    }
}

TEST(StartingPositions, DamagedLadderIndexFallsBackToTheFirstPosition) {
    EXPECT_EQ(startingFen(kModeEndGameBasic, 10, 0), kendfens_basics[0]);
    EXPECT_EQ(startingFen(kModeEndGameBasic, -3, 0), kendfens_basics[0]);
    // The empty closing entry is never a starting position.
    EXPECT_EQ(startingFen(kModeEndGameSenior, 0, 3599), kendfens_seniors[0]);
    EXPECT_EQ(startingFen(kModeEndGameSenior, 0, 1 << 30), kendfens_seniors[0]);
}

TEST(StartingPositions, SeniorTableHasItsFixedShape) {
    EXPECT_STREQ(kendfens_seniors[3599], "");
    EXPECT_STREQ(kendfens_seniors[1], "3kN1b1C/8r/9/3Cr4/9/9/9/9/4p4/5K3 w");
    EXPECT_STREQ(kendfens_seniors[4], "3aR1b2/3k4C/3ab4/7N1/9/9/9/2n6/3r1p3/4K4 w");
    EXPECT_STREQ(kendfens_seniors[3596], "2P5n/4a4/1P2k2PN/3R5/9/9/1r7/3p5/4p4/3K5 w");
    EXPECT_STREQ(kendfens_seniors[3597], "5N3/5k3/n1c1R4/4N4/9/9/9/3p5/1C2p2p1/1rCK1nrc1 w");
    for (int i = 0; i < kInitEndgameSenior - 1; ++i) {
        const char* fen = kendfens_seniors[i];
        ASSERT_GT(std::strlen(fen), 20u) << "entry " << i;
        // Slots are NUL-padded to their full size.
        for (int b = static_cast<int>(std::strlen(fen)); b < kFenSlotSize; ++b)
            ASSERT_EQ(fen[b], '\0') << "entry " << i;
        ASSERT_EQ(std::string(fen).substr(std::strlen(fen) - 2), " w") << "entry " << i;
    }
}

std::string problemOf(const char* fen) {
    auto pos = std::make_unique<CCGameData>();
    if (!pos->fromFen(fen)) return "unreadable";
    return positionProblem(*pos).message;
}

// The engine refuses a position that cannot arise in a game, so each one the
// game starts from must be possible.
TEST(StartingPositions, EveryShippedPositionCanArise) {
    EXPECT_EQ(problemOf(kFullFen), "");
    for (const char* fen : kendfens_basics) EXPECT_EQ(problemOf(fen), "") << fen;
    for (const char* fen : kendfens_classics) EXPECT_EQ(problemOf(fen), "") << fen;
    for (int i = 0; i < kInitEndgameSenior - 1; ++i)
        EXPECT_EQ(problemOf(kendfens_seniors[i]), "")
            << "entry " << i << ": " << kendfens_seniors[i];
}

TEST(GameModes, EngineBudgetIndexAndTitle) {
    const int expectedIndex[] = {0, 1, 2, 5, 0, 1, 5, 5, 5, 5};
    for (int32_t mode = 0; mode <= 9; ++mode)
        EXPECT_EQ(maxSearchTimeIndex(mode), expectedIndex[mode]) << "mode " << mode;
    EXPECT_EQ(maxSearchTimeIndex(10), 0);
    EXPECT_EQ(maxSearchTimeIndex(-5), 0);
    EXPECT_STREQ(gameModeTitle(kModeEndGameSenior), "大展宏图");
    EXPECT_STREQ(gameModeTitle(12), "");
}

}  // namespace
