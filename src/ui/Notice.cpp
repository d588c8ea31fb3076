#include "ui/Notice.h"

#include "ui/Language.h"
#include "ui/RunningScene.h"
#include "ui/SmartScene.h"
#include "ui/ToastLayer.h"

bool showNotice(const std::string& titleKey, const std::string& messageKey) {
    auto* scene = dynamic_cast<SmartScene*>(runningScene());
    if (!scene) return false;
    const Language& language = Language::shared();
    if (IntrusivePtr<ToastLayer> toast =
            ToastLayer::create(language.string(titleKey), language.string(messageKey)))
        scene->pushLayer(toast.get(), true);
    return true;
}
