#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

// A yes-or-no question in the game's own style (such as "quit the game?"),
// built from a layout with the buttons "cb_yes" and "cb_no". It drops in
// from above and takes every touch; "no" and the back key close it, "yes"
// closes it and then runs the answer.
class ConfirmLayer : public LayerExt {
public:
    // Null when the layout is missing.
    static IntrusivePtr<ConfirmLayer> create(const std::string& layout, std::function<void()> yes);
    // The question over the running screen. Asked again while a question
    // is showing, nothing more opens; with no screen to show it on (or its
    // layout missing) `yes` runs at once.
    static void ask(const std::string& layout, std::function<void()> yes);

    ButtonCallback get_callback_by_description(const std::string& description) override;

private:
    ConfirmLayer() = default;
    using LayerExt::init;
    bool init(const std::string& layout);
    void close();

    std::function<void()> yes_;
};
