#include "screens/AbandonQuestion.h"

#include "game/ResultBooking.h"
#include "game/SavedGame.h"
#include "ui/ConfirmLayer.h"

namespace {

constexpr const char* kAbandonLayout = "ini/abandon.xml";

}  // namespace

void askBeforeAbandoning(std::function<void()> then) {
    if (!hasSavedGame()) {
        then();
        return;
    }
    ConfirmLayer::ask(kAbandonLayout, [then = std::move(then)] {
        abandonSavedGame();
        then();
    });
}
