#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class Match;
namespace rt {
class Touch;
}

// The result of a finished game: the new score and gold with the changes of
// the game, the ladders moved on after a solved endgame, the choice to
// continue, replay the same position or go back to the mode map (also the
// back key), the review of the game and the analysis board on it. An endgame says how it was
// solved, or that it was not.
class Victory : public LayerExt {
public:
    // What the buttons start: the next game, or the same position again.
    struct Restarts {
        std::function<void()> next;
        std::function<void()> replay;
    };
    // `game` is the finished game, on whose own scene the layer is shown
    // (so it outlives the layer).
    static IntrusivePtr<Victory> create(const Match& game, Restarts restarts, bool notLost,
                                        int score, int gold);

    using LayerExt::init;
    // The numbers are the caller's view; the layer reads the profile itself.
    virtual bool init(bool notLost, int score, int gold);
    virtual void fadeenter();
    ButtonCallback get_callback_by_description(const std::string& description) override;
    bool onTouchBegan(rt::Touch& touch) override;
    static void playBtnEffect();

private:
    Victory(const Match& game, Restarts restarts);
    void closeThen(const std::function<void()>& start);
    void fillLabels(bool notLost);
    void showVerdict();
    void showLadderUpgrade();
    void setLabel(const char* key, const char* fallback, const std::string& text);

    void cb_continue(rt::Ref* sender);
    void cb_restart(rt::Ref* sender);
    void cb_main(rt::Ref* sender);
    void cb_review(rt::Ref* sender);
    void cb_analysis(rt::Ref* sender);

    const Match& game;
    Restarts restarts;
};
