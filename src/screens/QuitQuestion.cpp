#include "screens/QuitQuestion.h"

#include "runtime/Director.h"
#include "ui/ConfirmLayer.h"
#include "ui/SmartScene.h"

namespace {

constexpr const char* kQuitLayout = "ini/quit.xml";

}  // namespace

void askBeforeQuitting(std::function<void()> quit) {
    auto* scene = dynamic_cast<SmartScene*>(rt::director().runningScene());
    if (scene && !scene->layers().empty() &&
        dynamic_cast<ConfirmLayer*>(scene->layers().back().get()))
        return;
    IntrusivePtr<ConfirmLayer> question;
    if (scene) question = ConfirmLayer::create(kQuitLayout, quit);
    if (!question) {
        quit();
        return;
    }
    scene->pushLayer(question.get(), true);
}
