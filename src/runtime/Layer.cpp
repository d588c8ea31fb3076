#include "runtime/Layer.h"

#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"

namespace rt {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
}

Layer::~Layer() {
    // The listeners call back into this layer; the base destructor would drop
    // them too, but only after this part of the object is gone.
    if (touchListener_) eventDispatcher().removeListener(touchListener_.get());
    if (keyListener_) eventDispatcher().removeListener(keyListener_.get());
}

void Layer::setTouchEnabled(bool enabled) {
    if (!touchListener_) {
        if (!enabled) return;
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowsTouches_);
        touchListener_->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
        touchListener_->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
        touchListener_->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
        touchListener_->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
        eventDispatcher().addListenerWithSceneGraphPriority(touchListener_.get(), this);
    }
    touchListener_->setEnabled(enabled);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    if (touchListener_) touchListener_->setSwallowTouches(swallows);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (!keyListener_) {
        if (!enabled) return;
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->onKeyPressed = [this](int key) { onKeyPressed(key); };
        keyListener_->onKeyReleased = [this](int key) { onKeyReleased(key); };
        eventDispatcher().addListenerWithSceneGraphPriority(keyListener_.get(), this);
    }
    keyListener_->setEnabled(enabled);
}

}  // namespace rt
