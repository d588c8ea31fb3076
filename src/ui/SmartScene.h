#pragma once

#include <deque>

#include "runtime/Layer.h"
#include "runtime/Scene.h"
#include "runtime/Sprite.h"
#include "ui/IntrusivePtr.h"

// A screen's scene: its main layer and a stack of layers pushed over it
// (dialogs, shops, busy indicators). A black shadow sits just under the
// active layer and dims everything beneath; a layer leaves by removing
// itself, and the scene resumes the one it covered.
class SmartScene : public rt::Scene {
public:
    static SmartScene* create(rt::Layer* mainLayer);

    bool init(rt::Layer* mainLayer);
    void resetMainLayer(rt::Layer* layer);
    // Pushes `layer` over the active one; with `exitPrevious` the covered
    // layer leaves the stage (stops hearing touches and keys, may blur).
    void pushLayer(rt::Layer* layer, bool exitPrevious);
    void onExit() override;

    // The opacity (0-255) the shadow fades to under a pushed layer.
    static void setOpacityBackLayer(int opacity);
    static int opacityBackLayer();

    rt::Layer* mainLayer() const { return mainLayer_.get(); }
    rt::Sprite* shadow() const { return shadow_.get(); }
    const std::deque<IntrusivePtr<rt::Layer>>& layers() const { return stack_; }

private:
    SmartScene() = default;
    void on_layerClosed(rt::Layer* layer);
    void fadeShadow(uint8_t opacity);

    IntrusivePtr<rt::Layer> mainLayer_;
    IntrusivePtr<rt::Sprite> shadow_;
    std::deque<IntrusivePtr<rt::Layer>> stack_;
    bool exiting_ = false;
};
