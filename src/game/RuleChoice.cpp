#include "game/RuleChoice.h"

#include "runtime/Settings.h"
#include "ui/LogOnce.h"

RuleSet chosenRules() {
    const std::string name = rt::settings().getString(kRulesKey, ruleSetName(RuleSet::Game));
    const auto rules = ruleSetFromName(name);
    if (rules) return *rules;
    log_once("settings: unknown rules \"%s\", the game's rules apply", name.c_str());
    return RuleSet::Game;
}

std::string chosenRulesTextKey() {
    return std::string(kRulesKey) + "_" + std::string(ruleSetName(chosenRules()));
}
