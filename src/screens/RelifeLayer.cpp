#include "screens/RelifeLayer.h"

#include "game/GameManager.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "ui/ButtonCallbacks.h"
#include "ui/NodePath.h"

IntrusivePtr<RelifeLayer> RelifeLayer::create(Choices choices, int revives) {
    IntrusivePtr<RelifeLayer> layer(new RelifeLayer(std::move(choices)));
    if (!layer->init(revives)) return {};
    return layer;
}

bool RelifeLayer::init(int) {
    if (!LayerExt::init()) return false;
    load("ini/gamegs", "relife.xml");
    // Back declines the offer: closing it alone would leave a dead board.
    auto* keys = rt::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int key) {
        if (key == rt::kKeyBack) cb_cancel(this);
    };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(keys, this);
    restLabel = dynamic_cast<Text*>(
        getNodeByPath(this, getParamCollection().get("pathto_rest", "valuerest")));
    auto* touches = rt::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](rt::Touch& touch) { return onTouchBegan(touch); };
    touches->onTouchEnded = [this](rt::Touch& touch) { onTouchEnded(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(touches, this);
    scheduleUpdate();
    update(0);
    return true;
}

bool RelifeLayer::onTouchBegan(rt::Touch&) {
    return true;
}

void RelifeLayer::onTouchEnded(rt::Touch&) {
    rt::log("touch ended");
}

void RelifeLayer::update(float) {
    const std::string rest = std::to_string(GameManager::shared().getRelife());
    if (restLabel && restLabel->string() != rest) restLabel->setString(rest);
}

ButtonCallback RelifeLayer::get_callback_by_description(const std::string& description) {
    if (ButtonCallback callback =
            callbackFromMembers<RelifeLayer>(this, description,
                                             {
                                                 {"cb_sure", &RelifeLayer::cb_sure},
                                                 {"cb_cancel", &RelifeLayer::cb_cancel},
                                             }))
        return callback;
    return LayerExt::get_callback_by_description(description);
}

// The game charges the revive with its takeback, once: a second tap while
// the offer closes finds nothing to revive.
void RelifeLayer::cb_sure(rt::Ref*) {
    if (GameManager::shared().getRelife() < 1) {
        if (choices.openItemShop) choices.openItemShop();
        return;
    }
    if (choices.revive && choices.revive()) disappearance();
}

// The result replaces the offer at once: a closing animation under the
// result layer would leave the offer on the layer stack below it.
void RelifeLayer::cb_cancel(rt::Ref*) {
    IntrusivePtr<RelifeLayer> keep(this);
    removeFromParent();
    if (choices.decline) choices.decline();
}
