#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

namespace rt {
class Touch;
}

// The in-game options panel: the music switch, restart, leave the game and
// share. A tap above or below the panel, or the back key, closes it.
class OptionLayer : public LayerExt {
public:
    // `restartGame` starts the current game again once the panel is gone.
    static IntrusivePtr<OptionLayer> create(std::function<void()> restartGame);

    bool init() override;
    virtual void fadeenter();
    // Runs the layout's "disappear" action, then removes the panel.
    void disappearance() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    bool onTouchBegan(rt::Touch& touch);
    void onTouchEnded(rt::Touch& touch);
    static void playButtonEffect();

    float panelBottom() const { return lowerBound; }
    float panelTop() const { return upperBound; }

private:
    OptionLayer() = default;
    void findPanelBounds();
    void colourMusicButton(bool musicOn);
    void listenToTouches();
    // The "disappear" action followed by removing the panel and `then`.
    void closeThen(std::function<void()> then);

    void cb_music(rt::Ref* sender);
    void cb_restart(rt::Ref* sender);
    void cb_exit(rt::Ref* sender);
    void cb_share(rt::Ref* sender);

    std::function<void()> restartGame;
    IntrusivePtr<rt::Node> musicButton;
    float lowerBound = 0;
    float upperBound = 0;
};
