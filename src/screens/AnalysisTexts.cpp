#include "screens/AnalysisTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/DecidedScore.h"
#include "engine/MoveNames.h"
#include "ui/Language.h"
#include "ui/PackFields.h"

namespace {

std::string withCount(std::string text, int count) {
    fillField(text, "{n}", std::to_string(count));
    return text;
}

}  // namespace

// The engine's units are a hundredth of a soldier's worth, roughly; the
// text is that figure in soldiers, as analysis boards print it.
std::string analysisScoreText(int redScore, const Language& language) {
    if (decided_score::isDecided(redScore)) {
        const int moves = decided_score::movesToEnd(redScore);
        const bool red = decided_score::wins(redScore);
        if (moves == 0) return language.string(red ? "analysis_red_won" : "analysis_black_won");
        return withCount(language.string(red ? "analysis_red_wins" : "analysis_black_wins"), moves);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", redScore / 100.0);
    return redScore == 0 ? std::string("0.00") : std::string(text);
}

std::string analysisLineText(const std::string& fen, const std::vector<uint16_t>& before,
                             const std::vector<uint16_t>& line, bool wxf, size_t shown) {
    std::vector<uint16_t> played = before;
    played.insert(played.end(), line.begin(), line.begin() + std::min(shown, line.size()));
    const std::vector<MoveNames> names =
        nameGame(fen.c_str(), played.data(), static_cast<int>(played.size()));
    std::string text;
    for (size_t k = before.size(); k < names.size(); ++k)
        text += (text.empty() ? "" : " ") + (wxf ? names[k].wxf : names[k].chinese);
    return text;
}
