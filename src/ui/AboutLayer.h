#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

namespace rt {
class Touch;
}

// The about dialog: the game's information and a link to the host's
// registration-notice page. It drops in from above, takes every touch,
// and closes at once on its close button or the back key.
class AboutLayer : public LayerExt {
public:
    // What the dialog asks of the game around it; empty hooks do nothing.
    struct Hooks {
        // Seconds between the entrance and `afterEntrance`.
        std::function<float()> entranceWait;
        // Run once the wait is over (the game's advert check).
        std::function<void()> afterEntrance;
        // Opens the registration-notice page.
        std::function<void()> openNotice;
    };

    static IntrusivePtr<AboutLayer> create(Hooks hooks);

    bool init() override;
    virtual void fadeenter();
    ButtonCallback get_callback_by_description(const std::string& description) override;
    static void playBtnEffect();

private:
    AboutLayer() = default;
    void cb_close(rt::Ref* sender);
    void cb_beian(rt::Ref* sender);

    Hooks hooks;
};
