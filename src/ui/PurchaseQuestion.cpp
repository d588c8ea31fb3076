#include "ui/PurchaseQuestion.h"

#include "runtime/Files.h"
#include "ui/AboutLayer.h"
#include "ui/DialogEntrance.h"
#include "ui/NodePath.h"
#include "ui/RunningScene.h"
#include "ui/SmartScene.h"
#include "ui/Text.h"

namespace {

constexpr const char* kPurchaseLayout = "ini/purchase.xml";

}  // namespace

IntrusivePtr<PurchaseQuestion> PurchaseQuestion::create(const std::string& pack,
                                                        Answered answered) {
    IntrusivePtr<PurchaseQuestion> layer(new PurchaseQuestion);
    if (!layer->init(pack)) return {};
    layer->answered_ = std::move(answered);
    return layer;
}

PurchaseQuestion::~PurchaseQuestion() {
    answer(PurchaseAnswer::Cancel);
}

bool PurchaseQuestion::init(const std::string& pack) {
    if (!rt::files().exists(kPurchaseLayout) || !LayerExt::init()) return false;
    holdInputFor(*this);
    load(kPurchaseLayout);
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, "pack"))) label->showText(pack);
    setDisapparanceOnBackButton();
    dropIn(*this);
    return true;
}

ButtonCallback PurchaseQuestion::get_callback_by_description(const std::string& description) {
    const auto closeWith = [this](PurchaseAnswer picked) {
        return [this, picked](rt::Ref*) {
            AboutLayer::playBtnEffect();
            IntrusivePtr<PurchaseQuestion> keep(this);
            answer(picked);
            removeFromParent();
        };
    };
    if (description == "cb_buy") return closeWith(PurchaseAnswer::Buy);
    if (description == "cb_payment_fails") return closeWith(PurchaseAnswer::PaymentFails);
    if (description == "cb_cancel") return closeWith(PurchaseAnswer::Cancel);
    return LayerExt::get_callback_by_description(description);
}

void PurchaseQuestion::answer(PurchaseAnswer picked) {
    if (!answered_) return;
    const Answered answered = std::move(answered_);
    answered_ = nullptr;
    answered(picked);
}

bool askToBuy(const std::string& pack, PurchaseQuestion::Answered answered) {
    auto* scene = dynamic_cast<SmartScene*>(runningScene());
    if (!scene) return false;
    IntrusivePtr<PurchaseQuestion> question = PurchaseQuestion::create(pack, std::move(answered));
    if (!question) return false;
    scene->pushLayer(question.get(), true);
    return true;
}
