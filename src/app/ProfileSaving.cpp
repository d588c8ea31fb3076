#include "app/ProfileSaving.h"

#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "runtime/TaskQueue.h"
#include "ui/SaveProblemNotice.h"

namespace {

constexpr float kRetrySeconds = 1;
constexpr const char* kRetryKey = "profile_saving";

// The scheduler's target for the retry; the watch lasts the process.
const int retryTarget = 0;
bool noticeOwed = false;

// Before the first screen runs there is nowhere to tell; the next retry
// tells.
void tellIfOwed() {
    if (noticeOwed && showSaveProblem(kSaveProblemProgress)) noticeOwed = false;
}

void retry(float) {
    rt::Settings& settings = rt::settings();
    if (!settings.canSave()) settings.retryUnsaved();
    tellIfOwed();
}

}  // namespace

void watchProfileSaving() {
    rt::settings().setSaveListener([](bool saving) {
        rt::mainThreadQueue().post([saving] {
            noticeOwed = !saving;
            tellIfOwed();
        });
    });
    rt::scheduler().schedule(retry, &retryTarget, kRetryKey, kRetrySeconds, false);
}
