#pragma once

#include <cstdint>

// The ten ways to play. The values index the score, title and map tables and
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
};

// Which group of modes the main menu opened the map on.
constexpr int32_t kGameTypeFull = 0;  // the four engine levels, modes 0-3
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
// The words around the number of a ladder position: "第 12 局".
constexpr const char* kGameTitleEndGameAt = "第";
constexpr const char* kGameTitleEndGamePosition = "局";

// The title of a mode, "" for a value outside 0-9.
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
