#pragma once

#include <string>

// Language keys of what the player is told when their profile cannot be
// saved.
constexpr const char* kSaveProblemTitle = "save_problem_title";
constexpr const char* kSaveProblemProgress = "save_problem_progress";
constexpr const char* kSaveProblemPurchase = "save_problem_purchase";
constexpr const char* kSaveProblemGift = "save_problem_gift";

// A toast over the running scene with the title and the message of that
// language key. False when no scene with a layer stack is running yet.
bool showSaveProblem(const std::string& messageKey);
