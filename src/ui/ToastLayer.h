#pragma once

#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

// A message box with a title and a text. It drops in from above, takes
// every touch, ignores the back key and closes at once on its close button.
class ToastLayer : public LayerExt {
public:
    static IntrusivePtr<ToastLayer> create(const std::string& title,
                                           const std::string& description);

    using LayerExt::init;
    virtual bool init(const std::string& title, const std::string& description);
    virtual void fadeenter();
    ButtonCallback get_callback_by_description(const std::string& description) override;

private:
    ToastLayer() = default;
    void showText(const char* path, const std::string& text);
    void cb_close(rt::Ref* sender);
};
