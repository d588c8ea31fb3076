#include "ui/ConfirmLayer.h"

#include "runtime/Director.h"
#include "runtime/Files.h"
#include "ui/AboutLayer.h"
#include "ui/AudioEngine.h"
#include "ui/DialogEntrance.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"

IntrusivePtr<ConfirmLayer> ConfirmLayer::create(const std::string& layout,
                                                std::function<void()> yes) {
    IntrusivePtr<ConfirmLayer> layer(new ConfirmLayer);
    layer->yes_ = std::move(yes);
    if (!layer->init(layout)) return {};
    return layer;
}

void ConfirmLayer::ask(const std::string& layout, std::function<void()> yes) {
    auto* scene = dynamic_cast<SmartScene*>(rt::director().runningScene());
    if (scene && !scene->layers().empty() &&
        dynamic_cast<ConfirmLayer*>(scene->layers().back().get()))
        return;
    IntrusivePtr<ConfirmLayer> question;
    if (scene) question = create(layout, yes);
    if (!question) {
        yes();
        return;
    }
    scene->pushLayer(question.get(), true);
}

bool ConfirmLayer::init(const std::string& layout) {
    if (!rt::files().exists(layout) || !LayerExt::init()) return false;
    holdInputFor(*this);
    load(layout);
    setDisapparanceOnBackButton();
    if (!runEvent("appearance")) dropIn(*this);
    return true;
}

ButtonCallback ConfirmLayer::get_callback_by_description(const std::string& description) {
    if (description == "cb_no") return [this](rt::Ref*) { close(); };
    if (description == "cb_yes") {
        return [this](rt::Ref*) {
            const std::function<void()> yes = yes_;
            close();
            if (yes) yes();
        };
    }
    return LayerExt::get_callback_by_description(description);
}

void ConfirmLayer::close() {
    AudioEngine::shared().playEffect2(sounds::kButton);
    IntrusivePtr<ConfirmLayer> keep(this);
    removeFromParent();
}
