#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Text.h"

namespace rt {
class Touch;
}

// The offer after a lost game: spend a revive to go on from two plies
// earlier, or decline (also the back key) and see the result of the loss.
class RelifeLayer : public LayerExt {
public:
    // What the offer acts on, all of it the lost game's scene.
    struct Choices {
        // Goes on from two plies earlier, a revive spent; false when the
        // game is no longer one to revive (the offer was taken already).
        std::function<bool()> revive;
        // Shows the result of the loss instead.
        std::function<void()> decline;
        // Offers revives for gold when none is left.
        std::function<void()> openItemShop;
    };

    static IntrusivePtr<RelifeLayer> create(Choices choices, int revives);

    using LayerExt::init;
    // The number is the caller's view; the label shows the profile every frame.
    virtual bool init(int revives);
    ButtonCallback get_callback_by_description(const std::string& description) override;
    void update(float dt) override;
    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;

private:
    explicit RelifeLayer(Choices choices) : choices(std::move(choices)) {}
    void cb_sure(rt::Ref* sender);
    void cb_cancel(rt::Ref* sender);

    Choices choices;
    IntrusivePtr<Text> restLabel;
};
