#include "ui/SaveProblemNotice.h"

#include "runtime/Log.h"
#include "ui/NoticeToast.h"
#include "ui/RunningScene.h"
#include "ui/SmartScene.h"

bool showSaveProblem(const std::string& messageKey) {
    if (!dynamic_cast<SmartScene*>(runningScene())) return false;
    rt::log("profile: told the player: %s", messageKey.c_str());
    return showNotice(kSaveProblemTitle, messageKey);
}
