#include "engine/tool/ReviewCommand.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/DecidedScore.h"
#include "engine/Engine.h"
#include "engine/GameReview.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "engine/tool/GameText.h"

namespace {

constexpr const char* kUsage = "usage: xiangqi-engine review [--ms N] FEN MOVES\n";
constexpr long kLongestBudgetMs = 3600L * 1000;

int failure(std::ostream& err, const std::string& reason) {
    err << "xiangqi-engine: " << reason << "\n";
    return 2;
}

std::optional<long> readBudget(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kLongestBudgetMs)
        return std::nullopt;
    return value;
}

// A mate in the winner's moves, signed for red; a ruling on repetition, which
// the protocol has no word for either, stays a number.
std::string redScoreText(int redScore) {
    if (std::abs(redScore) <= CCStatic::BAN_VALUE) return "cp " + std::to_string(redScore);
    return (redScore > 0 ? "mate " : "mate -") +
           std::to_string(decided_score::movesToEnd(redScore));
}

std::string reviewLine(const ReviewedMove& reviewed) {
    return std::to_string(reviewed.ply) + ' ' + moveToIccs(reviewed.move) + ' ' +
           moveGradeName(reviewed.grade) + ' ' + redScoreText(reviewed.redScore) + ' ' +
           moveToIccs(reviewed.bestMove);
}

}  // namespace

int reviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool timed = !args.empty() && args[0] == "--ms";
    const size_t gameAt = timed ? 2 : 0;
    if (args.size() != gameAt + 2) {
        err << kUsage;
        return 2;
    }
    ReviewLimits limits;
    if (timed) {
        const auto budget = readBudget(args[1]);
        if (!budget) {
            return failure(err, "milliseconds must be a number from 1 to " +
                                    std::to_string(kLongestBudgetMs) + ": \"" + args[1] + "\"");
        }
        limits.budgetMs = *budget;
    }
    std::string error;
    const auto game = readGame(args[gameAt], args[gameAt + 1], error);
    if (!game) return failure(err, error);

    auto engine = std::make_unique<CCEngine>();
    GameReview review(game->fen, game->moves);
    while (!review.finished()) {
        const auto reviewed = review.analyseNext(*engine, limits);
        // Each line as soon as it is known: a long game takes a while.
        if (reviewed) out << reviewLine(*reviewed) << std::endl;
    }
    return 0;
}
