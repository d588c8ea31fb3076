#pragma once

// The rules the player chose to be judged by, kept in the settings store
// under kRulesKey as the rule set's name ("game", the default, or "asian").
// A change takes effect from the next move judged or searched.

#include <string>

#include "engine/RuleSet.h"

constexpr const char* kRulesKey = "rules";

// An unknown stored name counts as the game's rules, with a log line.
RuleSet chosenRules();
// The language pack's name of the rules in use ("rules_game", "rules_asian").
std::string chosenRulesTextKey();
