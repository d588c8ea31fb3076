#pragma once

// The analysis board, a screen of its own over the one that opens it
// (AnalysisEntry.h): a game stepped through move by move (first, prev,
// next, last), the player's own moves from any position as a variation
// (listed under the board, with a way back to the game line), and the
// engine's three best lines of the position shown, with their scores from
// red's side, arrows for their first moves and an evaluation bar, all
// refreshed as the search deepens on a thread of its own. The search starts
// again on every change of position and stops when the board is left. Free:
// it only looks at positions. Opened over any screen but a game's, the shown
// position can be played on against the engine from the side to move.

#include <cstdint>
#include <string>
#include <vector>

#include "game/AnalysisGame.h"
#include "game/AnalysisWorker.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class BoardDiagram;
class ColorBox;
namespace rt {
class Touch;
}

class AnalysisGS : public LayerExt {
public:
    // Null when the layout cannot be built.
    static IntrusivePtr<AnalysisGS> create(const std::string& fen,
                                           const std::vector<uint16_t>& moves, int ply,
                                           bool playable, bool fromBlack);
    ~AnalysisGS() override;

    ButtonCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;
    void onExit() override;
    void onEnter() override;

    const AnalysisGame& analysed() const { return analysed_; }
    const AnalysisNews& news() const { return news_; }
    const BoardDiagram* diagram() const { return diagram_; }
    // A tap at a point of the design area, as the touch handler sees it.
    void tapAt(rt::Vec2 point);

private:
    AnalysisGS(const std::string& fen, const std::vector<uint16_t>& moves, int ply, bool playable,
               bool fromBlack);
    using LayerExt::init;
    bool init() override;
    void listenToTouches();
    void positionChanged();
    void heard(const AnalysisNews& news);
    void showLines();
    void showEvaluation();
    void showPlace();
    void setText(const char* path, const std::string& text);
    void setVisibleAt(const char* path, bool visible);
    bool redToMove() const;

    void cb_first(rt::Ref* sender);
    void cb_prev(rt::Ref* sender);
    void cb_next(rt::Ref* sender);
    void cb_last(rt::Ref* sender);
    void cb_game(rt::Ref* sender);
    void cb_back(rt::Ref* sender);
    void cb_play(rt::Ref* sender);

    AnalysisGame analysed_;
    AnalysisWorker worker_;
    AnalysisNews news_;
    bool wxf_ = false;
    BoardDiagram* diagram_ = nullptr;
    ColorBox* redShare_ = nullptr;
    const bool playable_;
    const bool fromBlack_;
    bool leaving_ = false;
    bool covered_ = false;
};
