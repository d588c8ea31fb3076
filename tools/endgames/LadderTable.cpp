#include "LadderTable.h"

#include "game/StartingPositions.h"

namespace endgames {

std::vector<LadderEntry> seniorLadder() {
    std::vector<LadderEntry> ladder;
    for (int i = 0; i < kInitEndgameSenior - 1; ++i) {
        ladder.push_back(
            {kendfens_seniors[i], kSeniorMates[i].redMoves, kSeniorMates[i].checksOnly});
    }
    return ladder;
}

}  // namespace endgames
