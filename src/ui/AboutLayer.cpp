#include "ui/AboutLayer.h"

#include "runtime/ActionEase.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/Sounds.h"

IntrusivePtr<AboutLayer> AboutLayer::create(Hooks hooks) {
    IntrusivePtr<AboutLayer> layer(new AboutLayer);
    layer->hooks = std::move(hooks);
    if (!layer->init()) return {};
    return layer;
}

bool AboutLayer::init() {
    if (!LayerExt::init()) return false;
    holdInputFor(*this);
    load("ini/about.xml");
    // On a phone the back key is how a dialog is left.
    setDisapparanceOnBackButton();
    fadeenter();
    return true;
}

void AboutLayer::fadeenter() {
    if (!runEvent("appearance")) dropIn(*this);
    const float wait = hooks.entranceWait ? hooks.entranceWait() : 0.0f;
    auto after = hooks.afterEntrance;
    runAction(rt::Sequence::create({rt::DelayTime::create(wait), rt::CallFunc::create([after] {
                                        if (after) after();
                                    })}));
}

void AboutLayer::playBtnEffect() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

ButtonCallback AboutLayer::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<AboutLayer>(this, description,
                                           {
                                               {"cb_close", &AboutLayer::cb_close},
                                               {"cb_beian", &AboutLayer::cb_beian},
                                           });
}

void AboutLayer::cb_close(rt::Ref*) {
    playBtnEffect();
    IntrusivePtr<AboutLayer> keep(this);
    removeFromParent();
}

void AboutLayer::cb_beian(rt::Ref* sender) {
    IntrusivePtr<AboutLayer> keep(this);  // closing may drop the last holder
    cb_close(sender);
    if (hooks.openNotice) hooks.openNotice();
}
