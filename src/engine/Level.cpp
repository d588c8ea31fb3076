#include "engine/Level.h"

#include <string>

namespace {

const LevelStrength& strengthOf(int level) {
    const bool known = level >= 0 && level < LEVEL_COUNT;
    return LEVEL_STRENGTHS[static_cast<size_t>(known ? level : FULL_STRENGTH)];
}

}  // namespace

SearchLimits levelLimits(int level, long budgetMs, uint32_t seed) {
    const LevelStrength& strength = strengthOf(level);
    SearchLimits limits = SearchLimits::forBudget(budgetMs);
    limits.maxDepth = strength.maxDepth;
    limits.rootNoise = strength.rootNoise;
    limits.noiseSeed = seed;
    limits.paceToBudget = true;
    return limits;
}

std::string levelDescription(int level) {
    const LevelStrength& strength = strengthOf(level);
    if (strength.maxDepth >= CCStatic::LIMIT_DEPTH)
        return std::string(strength.name) + " (full strength)";
    std::string text = std::string(strength.name) + " (depth " + std::to_string(strength.maxDepth);
    if (strength.rootNoise > 0) text += ", root noise " + std::to_string(strength.rootNoise);
    return text + ")";
}
