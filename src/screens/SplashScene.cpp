#include "screens/SplashScene.h"

#include "platform/AdsPlugin.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "screens/Navigation.h"
#include "ui/SmartScene.h"

IntrusivePtr<SplashScene> SplashScene::create() {
    IntrusivePtr<SplashScene> scene(new SplashScene);
    if (!scene->init()) return {};
    return scene;
}

bool SplashScene::init() {
    load("splash/splash.xml");
    runEvent("appearance");
    const IntrusivePtr<rt::Action> delay = getAction("delay");
    auto* timed = dynamic_cast<rt::FiniteTimeAction*>(delay.get());
    if (!timed) return false;
    runAction(rt::Sequence::create({
        rt::DelayTime::create(timed->duration()),
        rt::CallFunc::create([] { navigation::toMainMenu(); }),
    }));
    return true;
}

ButtonCallback SplashScene::get_callback_by_description(const std::string& description) {
    if (description == "cb_agreement")
        return [](rt::Ref*) { AdsPlugin::shared().openUserAgreement(); };
    if (description == "cb_privacy") return [](rt::Ref*) { AdsPlugin::shared().openUserPrivacy(); };
    return {};
}
