#include "ui/SaveProblemNotice.h"

#include "runtime/Log.h"
#include "ui/Language.h"
#include "ui/RunningScene.h"
#include "ui/SmartScene.h"
#include "ui/ToastLayer.h"

bool showSaveProblem(const std::string& messageKey) {
    auto* scene = dynamic_cast<SmartScene*>(runningScene());
    if (!scene) return false;
    const Language& language = Language::shared();
    rt::log("profile: told the player: %s", messageKey.c_str());
    if (IntrusivePtr<ToastLayer> toast =
            ToastLayer::create(language.string(kSaveProblemTitle), language.string(messageKey)))
        scene->pushLayer(toast.get(), true);
    return true;
}
