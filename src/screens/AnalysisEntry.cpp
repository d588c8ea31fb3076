#include "screens/AnalysisEntry.h"

#include <algorithm>

#include "game/GameStart.h"
#include "screens/AbandonQuestion.h"
#include "screens/Navigation.h"

void openAnalysisBoard(const std::string& fen, const std::vector<uint16_t>& moves, int ply) {
    const size_t shown = std::min(moves.size(), static_cast<size_t>(std::max(ply, 0)));
    GameStart start{kModePrimary, PlayerSide::Both, fen, {moves.begin(), moves.begin() + shown}};
    askBeforeAbandoning([start = std::move(start)] {
        chooseGameStart(start);
        navigation::intoGame();
    });
}
