#pragma once

#include <cstdint>

// The eleven ways to play. The values index the score, title and map tables and
// travel between screens, so they never change.
enum ChessGameMode : int32_t {
    kModePrimary = 0,
    kModeMedium = 1,
    kModeSenior = 2,
    kModeSuper = 3,
    kModeEndGameBasic = 4,
    kModeEndGameSenior = 5,
    kModeEndGameQxjh = 6,
    kModeEndGameQyxl = 7,
    kModeEndGameYmct = 8,
    kModeEndGameQldx = 9,
    // Two players sharing the device, no engine and nothing booked.
    kModeTwoPlayers = 10,
};

// Which group of modes the main menu opened the map on.
constexpr int32_t kGameTypeFull = 0;  // the four engine levels and two players
constexpr int32_t kGameTypeEnd = 1;   // the endgames, modes 4-9

constexpr const char* kGameTitlePrimary = "初级";
constexpr const char* kGameTitleMedium = "中级";
constexpr const char* kGameTitleSenior = "高级";
constexpr const char* kGameTitleSuper = "特级";
constexpr const char* kGameTitleEndGameBasic = "小试牛刀";
constexpr const char* kGameTitleEndGameSenior = "大展宏图";
constexpr const char* kGameTitleEndGameQxjh = "七星聚会";
constexpr const char* kGameTitleEndGameQyxl = "蚯蚓降龙";
constexpr const char* kGameTitleEndGameYmct = "野马操田";
constexpr const char* kGameTitleEndGameQldx = "千里独行";
constexpr const char* kGameTitleTwoPlayers = "双人对弈";
// The words around the number of a ladder position: "第 12 局".
constexpr const char* kGameTitleEndGameAt = "第";
constexpr const char* kGameTitleEndGamePosition = "局";

// The title of a mode, "" for a value outside 0-10.
const char* gameModeTitle(int32_t mode);

// The index into the engine's time budgets for a mode; modes outside 1-9
// take the first (shortest) budget.
int maxSearchTimeIndex(int32_t mode);

// The mode the map chose last (or a resumed game's, or the next endgame's
// after a win): the one the next game scene plays.
ChessGameMode chosenGameMode();
void chooseGameMode(ChessGameMode mode);
// The engine's strength in a mode: the four levels, full strength elsewhere.
int engineLevel(int32_t mode);
// The four levels against the engine, whose games are played from the full
// opening and where the human may take either side.
bool isFullGameMode(int32_t mode);
