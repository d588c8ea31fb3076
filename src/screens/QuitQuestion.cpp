#include "screens/QuitQuestion.h"

#include "ui/ConfirmLayer.h"

namespace {

constexpr const char* kQuitLayout = "ini/quit.xml";

}  // namespace

void askBeforeQuitting(std::function<void()> quit) {
    ConfirmLayer::ask(kQuitLayout, std::move(quit));
}
