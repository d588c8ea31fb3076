#pragma once

#include <cstdint>

// Score and gold booked at the end of a game. Wins pairs are added; fails
// pairs hold positive amounts that are subtracted (a loss never costs gold).
struct ScoreGold {
    int32_t score;
    int32_t gold;
};

constexpr ScoreGold kPrimaryWins{100, 50};
constexpr ScoreGold kPrimaryFails{100, 0};
constexpr ScoreGold kMediumWins{200, 100};
constexpr ScoreGold kMediumFails{200, 0};
constexpr ScoreGold kSeniorWins{300, 150};
constexpr ScoreGold kSeniorFails{300, 0};
constexpr ScoreGold kSuperWins{500, 200};
constexpr ScoreGold kSuperFails{500, 0};
constexpr ScoreGold kEgBasicWins{50, 20};
constexpr ScoreGold kEgBasicFails{50, 0};
constexpr ScoreGold kEgSeniorWins{150, 50};
constexpr ScoreGold kEgSeniorFails{150, 0};
constexpr ScoreGold kEgClassicWins{200, 100};
constexpr ScoreGold kEgClassicFails{200, 0};

// Score that opens the stronger engine levels on the mode map.
constexpr int32_t kUnlockMediumScore = 2000;
constexpr int32_t kUnlockSeniorScore = 4000;
constexpr int32_t kUnlockSuperScore = 8000;
