#include "screens/MapHints.h"

#include "game/ScoreTable.h"
#include "ui/Language.h"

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

void replace(std::string& text, const std::string& field, const std::string& value) {
    if (const size_t at = text.find(field); at != std::string::npos)
        text.replace(at, field.size(), value);
}

}  // namespace

std::string scoreHint(int score) {
    const Language& language = Language::shared();
    for (const Unlock& unlock : kUnlocks) {
        if (score >= unlock.score) continue;
        std::string text = language.string("map_score_next");
        replace(text, "{score}", std::to_string(score));
        replace(text, "{next}", std::to_string(unlock.score));
        replace(text, "{mode}", language.string(unlock.modeName));
        return text;
    }
    std::string text = language.string("map_score_all");
    replace(text, "{score}", std::to_string(score));
    return text;
}
