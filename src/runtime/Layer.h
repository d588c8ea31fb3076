#pragma once

#include "runtime/EventListener.h"
#include "runtime/Node.h"
#include "runtime/Touch.h"

namespace rt {

// A full-screen group of nodes inside a scene: a screen, a dialog, a shop.
// Like a scene it is placed by its bottom left corner and scales and turns
// around its centre.
//
// A layer can take touches and keys itself: once enabled, the handlers below
// receive them through listeners bound to the layer (so they fall silent
// while the layer is paused or off the stage).
class Layer : public Node {
public:
    static Layer* create() { return new Layer; }
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }
    // Whether a touch this layer claims is hidden from the nodes below.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyListener_ && keyListener_->isEnabled(); }

    // Returning true claims the touch: its moves and end come here.
    virtual bool onTouchBegan(Touch&) { return false; }
    virtual void onTouchMoved(Touch&) {}
    virtual void onTouchEnded(Touch&) {}
    virtual void onTouchCancelled(Touch&) {}
    virtual void onKeyPressed(int) {}
    virtual void onKeyReleased(int) {}

private:
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<EventListenerKeyboard> keyListener_;
    bool swallowsTouches_ = true;
};

}  // namespace rt
