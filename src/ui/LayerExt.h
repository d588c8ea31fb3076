#pragma once

#include <string>

#include "runtime/Layer.h"
#include "ui/NodeExt.h"

class SmartScene;

// A screen or dialog: a layer whose layout declares its events, with the
// descriptions every screen understands ("close", "runevent:", "openurl:"),
// an "appearance" on its first entry, and a "disappearance" that closes it.
class LayerExt : public rt::Layer, public NodeExt {
public:
    static LayerExt* create();
    rt::Node* as_node_pointer() override { return this; }

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    virtual void appearance();
    // Runs "disappearance"; without one the layer removes itself on the next step.
    virtual void disappearance();
    void onEnter() override;

    SmartScene* getSmartScene() const;
    // Releasing the back key calls disappearance() while the layer runs.
    void setDisapparanceOnBackButton();
    // A busy indicator: `image` turning once a second in a layer of its own.
    void initBlockLayer(const std::string& image);
    void pushBlockLayer(bool showSprite, float duration);
    void popBlockLayer();

protected:
    LayerExt() = default;

private:
    bool firstEnter_ = true;
    IntrusivePtr<LayerExt> blockLayer_;
    IntrusivePtr<rt::Node> blockSprite_;
    IntrusivePtr<rt::Action> blockAnimation_;
};
