#pragma once

// Which rules judge repetitions. The game's own rules rule a one-sided
// perpetual check at the fourth occurrence of a position and nothing else;
// the Asian rules also forbid perpetual chases and rule at the third
// occurrence (AsianRepetition.h). The numbers are stored in the settings.

#include <cstdint>
#include <optional>
#include <string_view>

enum class RuleSet : uint8_t {
    Game = 0,
    Asian = 1,
};

inline std::string_view ruleSetName(RuleSet rules) {
    return rules == RuleSet::Asian ? "asian" : "game";
}

inline std::optional<RuleSet> ruleSetFromName(std::string_view name) {
    if (name == "asian") return RuleSet::Asian;
    if (name == "game") return RuleSet::Game;
    return std::nullopt;
}
