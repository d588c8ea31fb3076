#include "ui/ConfirmLayer.h"

#include "runtime/Files.h"
#include "ui/AboutLayer.h"
#include "ui/AudioEngine.h"
#include "ui/DialogEntrance.h"
#include "ui/Sounds.h"

IntrusivePtr<ConfirmLayer> ConfirmLayer::create(const std::string& layout,
                                                std::function<void()> yes) {
    IntrusivePtr<ConfirmLayer> layer(new ConfirmLayer);
    layer->yes_ = std::move(yes);
    if (!layer->init(layout)) return {};
    return layer;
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
