#include "screens/AnalysisEntry.h"

#include "runtime/Director.h"
#include "runtime/Log.h"
#include "screens/AnalysisGS.h"
#include "screens/GameGS.h"
#include "ui/SmartScene.h"

// Over the screen that asks, as the top of its layer stack: closing the
// board shows that screen again as it was, its own layers included.
void openAnalysisBoard(const std::string& fen, const std::vector<uint16_t>& moves, int ply,
                       bool fromBlack) {
    auto* scene = dynamic_cast<SmartScene*>(rt::director().runningScene());
    if (!scene) {
        rt::log("analysis: no screen to open the board over");
        return;
    }
    // A game played on from here would be pushed over the game in hand.
    const bool playable = dynamic_cast<GameGS*>(scene->mainLayer()) == nullptr;
    if (IntrusivePtr<AnalysisGS> board = AnalysisGS::create(fen, moves, ply, playable, fromBlack))
        scene->pushLayer(board.get(), true);
}
