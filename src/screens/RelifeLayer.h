#pragma once

#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Text.h"

namespace rt {
class Touch;
}

// The offer after a lost game: spend a revive to go on from two plies
// earlier, or decline and see the result of the loss.
class RelifeLayer : public LayerExt {
public:
    static IntrusivePtr<RelifeLayer> create(int revives);

    using LayerExt::init;
    // The number is the caller's view; the label shows the profile every frame.
    virtual bool init(int revives);
    ButtonCallback get_callback_by_description(const std::string& description) override;
    void update(float dt) override;
    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;

private:
    RelifeLayer() = default;
    void cb_sure(rt::Ref* sender);
    void cb_cancel(rt::Ref* sender);

    IntrusivePtr<Text> restLabel;
};
