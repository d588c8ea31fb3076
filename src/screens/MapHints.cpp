#include "screens/MapHints.h"

#include "game/ScoreTable.h"
#include "ui/Language.h"
#include "ui/PackFields.h"

namespace {

struct Unlock {
    int score;
    const char* modeName;
};

constexpr Unlock kUnlocks[] = {
    {kUnlockMediumScore, "map_medium"},
    {kUnlockSeniorScore, "map_senior"},
    {kUnlockSuperScore, "map_super"},
};

}  // namespace

std::string scoreHint(int score) {
    const Language& language = Language::shared();
    for (const Unlock& unlock : kUnlocks) {
        if (score >= unlock.score) continue;
        std::string text = language.string("map_score_next");
        fillField(text, "{score}", std::to_string(score));
        fillField(text, "{next}", std::to_string(unlock.score));
        fillField(text, "{mode}", language.string(unlock.modeName));
        return text;
    }
    std::string text = language.string("map_score_all");
    fillField(text, "{score}", std::to_string(score));
    return text;
}
