#include "ui/SaveProblemNotice.h"

#include "runtime/Log.h"
#include "ui/Notice.h"

bool showSaveProblem(const std::string& messageKey) {
    const bool shown = showNotice(kSaveProblemTitle, messageKey);
    if (shown) rt::log("profile: told the player: %s", messageKey.c_str());
    return shown;
}
