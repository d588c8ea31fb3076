#include "game/GameStart.h"

#include <memory>
#include <utility>

#include "engine/FenText.h"
#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/PositionValidity.h"
#include "game/Match.h"

namespace {

std::optional<GameStart> chosenStart;
std::optional<GameStart> lastStart;

}  // namespace

std::string gameStartProblem(const GameStart& start) {
    if (std::string problem = fenProblem(start.fen); !problem.empty()) return problem;
    auto position = std::make_unique<CCGameData>();
    position->fromFen(start.fen.c_str());
    if (PositionProblem impossible = positionProblem(*position);
        impossible.fault != PositionFault::None)
        return impossible.message;
    if (start.moves.size() >= static_cast<size_t>(kMaxGamePlies)) return "too many moves";
    int failedAt = 0;
    const auto played = replayGame(start.fen.c_str(), start.moves.data(),
                                   static_cast<int>(start.moves.size()), &failedAt);
    if (!played) return "move " + std::to_string(failedAt + 1) + " cannot be played";
    // A game already decided has nothing left to play.
    if (legalMoves(*played).empty()) return "the side to move has no move";
    return {};
}

ChessGameMode lastChosenLevel() {
    const ChessGameMode chosen = chosenGameMode();
    return chosen <= kModeSuper ? chosen : kModePrimary;
}

void chooseGameStart(GameStart start) {
    lastStart = start;
    chosenStart = std::move(start);
}

std::optional<GameStart> takeChosenGameStart() {
    return std::exchange(chosenStart, std::nullopt);
}

const std::optional<GameStart>& lastChosenGameStart() {
    return lastStart;
}
