#pragma once

#include <string>

#include "runtime/Scene.h"
#include "ui/IntrusivePtr.h"
#include "ui/NodeExt.h"

// The first picture of a launch: shows "splash/splash.xml" for the length
// of its "delay" action, then gives way to the main menu.
class SplashScene : public rt::Scene, public NodeExt {
public:
    // Null when the layout declares no "delay" action.
    static IntrusivePtr<SplashScene> create();

    rt::Node* as_node_pointer() override { return this; }
    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;

private:
    SplashScene() = default;
};
