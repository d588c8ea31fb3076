#include "ui/DialogEntrance.h"

#include "runtime/ActionEase.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "ui/LayerExt.h"

namespace {

rt::Size designSizeOnce() {
    static const rt::Size size = rt::director().designSize();
    return size;
}

}  // namespace

void swallowTouches(LayerExt& layer) {
    auto* touches = rt::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](rt::Touch&) { return true; };
    touches->onTouchEnded = [](rt::Touch&) {};
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(touches, &layer);
}

void holdInputFor(LayerExt& layer) {
    auto* keys = rt::EventListenerKeyboard::create();
    keys->onKeyReleased = [](int) {};
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(keys, &layer);
    swallowTouches(layer);
}

void dropIn(LayerExt& layer) {
    layer.setPosition(0, 1.5f * designSizeOnce().height);
    layer.runAction(
        rt::ActionEase::create(rt::MoveTo::create(0.5f, {0, 0}), rt::EaseKind::BackOut));
}
