#pragma once

// The engine's playing strengths. A level decides how deep the search may
// look and how often it settles for a slightly worse root move; the game's
// budget only bounds the time. The weaker levels still see every capture at
// the end of their lines and every mate in one against them, so their
// mistakes are misses of a deeper idea, not random moves. Every level takes
// the time of its budget (half of it, as the game's rules allow) unless the
// move is forced or the game decided, so that a weaker level does not answer
// at once.
//
// | Level | Name | Deepest iteration | Root noise (points) |
// |---|---|---|---|
// | 0 | 初级 | 2 | up to 120 |
// | 1 | 中级 | 3 | up to 40 |
// | 2 | 高级 | 5 | none |
// | 3 | 特级 | the engine's deepest | none |

#include <array>
#include <cstdint>
#include <string>

#include "engine/SearchLimits.h"

struct LevelStrength {
    const char* name;
    int maxDepth;
    int rootNoise;
};

inline constexpr int LEVEL_COUNT = 4;
// The strength of a search that is not one of the levels: the top one.
inline constexpr int FULL_STRENGTH = LEVEL_COUNT - 1;

inline constexpr std::array<LevelStrength, LEVEL_COUNT> LEVEL_STRENGTHS = {{
    {"初级", 2, 120},
    {"中级", 3, 40},
    {"高级", 5, 0},
    {"特级", CCStatic::LIMIT_DEPTH, 0},
}};

// The game's budget (SearchLimits::forBudget) at a level; a level outside
// 0..LEVEL_COUNT-1 plays at full strength. seed varies the weaker levels'
// choices from game to game.
SearchLimits levelLimits(int level, long budgetMs, uint32_t seed);

// A short text for a game's record: the level's name and what bounds it.
std::string levelDescription(int level);
