#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

namespace rt {
class Touch;
}

// The in-game options panel: the music switch, restart, leave the game,
// resign, offer a draw and share. A tap above or below the panel, or the back key, closes it.
// Buttons described "cb_switch:KEY" flip the bool setting KEY (on until
// first switched off), white while on and grey while off, so a layout can
// offer any on/off choice without the panel knowing what it means.
// Buttons described "cb_choice:KEY:FIRST,SECOND,..." step the string
// setting KEY through the listed values (FIRST until first chosen, and for
// a stored value not listed) and show the language text "KEY_VALUE".
class OptionLayer : public LayerExt {
public:
    // What the buttons do to the game below, each once the panel is gone:
    // the panel knows no screen to go to.
    struct Hooks {
        std::function<void()> restartGame;
        std::function<void()> leaveGame;
        std::function<void()> resign;
        std::function<void()> offerDraw;
    };
    static IntrusivePtr<OptionLayer> create(Hooks hooks);

    bool init() override;
    virtual void fadeenter();
    // Runs the layout's "disappear" action, then removes the panel.
    void disappearance() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;
    static void playButtonEffect();

    float panelBottom() const { return lowerBound; }
    float panelTop() const { return upperBound; }

private:
    OptionLayer() = default;
    void findPanelBounds();
    void colourMusicButton(bool musicOn);
    void colourSwitches();
    void labelChoices();
    void listenToTouches();
    // The "disappear" action followed by removing the panel and `then`.
    void closeThen(std::function<void()> then);

    void cb_music(rt::Ref* sender);
    void cb_restart(rt::Ref* sender);
    void cb_exit(rt::Ref* sender);
    void cb_share(rt::Ref* sender);
    void cb_resign(rt::Ref* sender);
    void cb_draw(rt::Ref* sender);
    void cb_switch(rt::Ref* sender, const std::string& key);
    void cb_choice(rt::Ref* sender, const std::string& description);

    Hooks hooks;
    IntrusivePtr<rt::Node> musicButton;
    float lowerBound = 0;
    float upperBound = 0;
};
