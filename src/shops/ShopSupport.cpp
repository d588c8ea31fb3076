#include "shops/ShopSupport.h"

#include "game/GameManager.h"
#include "runtime/ActionEase.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Menu.h"
#include "shops/ChessShopLayer.h"
#include "ui/AudioEngine.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"
#include "ui/SaveProblemNotice.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace shops {

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr std::string_view kPurchase = "purchase:";

float hiddenY() {
    return 1.5f * rt::director().designSize().height;
}

}  // namespace

std::string configValue(const std::string& key) {
    const std::string value = xmlLoader::macros::get(key);
    return value == key ? std::string() : xmlLoader::macros::parse(value);
}

void slideIn(LayerExt& layer) {
    if (!layer.runEvent("appearance")) {
        layer.setPosition(0, hiddenY());
        layer.runAction(rt::MoveTo::create(kSlideSeconds, {0, 0}));
    }
    playEffect(sounds::kShopOpen);
}

void slideOut(LayerExt& layer, SlideOut ease) {
    if (!layer.runEvent("disappearance")) {
        rt::ActionInterval* move =
            rt::MoveTo::create(kSlideSeconds, {layer.position().x, hiddenY()});
        if (ease == SlideOut::BackIn) move = rt::ActionEase::create(move, rt::EaseKind::BackIn);
        layer.runAction(rt::Sequence::create({move, rt::RemoveSelf::create(true)}));
    }
    playEffect(sounds::kShopClose);
}

void playEffect(const std::string& file) {
    AudioEngine::shared().playEffect2(file);
}

Text* textAt(rt::Node* node, const std::string& path) {
    return node ? dynamic_cast<Text*>(getNodeByPath(node, path)) : nullptr;
}

void showNumber(Text* label, int value) {
    if (label) label->setString(std::to_string(value));
}

mlMenuItem* offerAt(LayerExt& shop, const std::string& path) {
    if (auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(&shop, path))) return item;
    for (rt::Node* child : shop.children()) {
        if (!dynamic_cast<rt::Menu*>(child)) continue;
        if (auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(child, path))) return item;
    }
    return nullptr;
}

void openGoldShopOver(LayerExt& layer) {
    SmartScene* scene = layer.getSmartScene();
    IntrusivePtr<ChessShopLayer> goldShop = ChessShopLayer::create();
    if (scene && goldShop) scene->pushLayer(goldShop.get(), true);
}

std::optional<std::string> purchasedProduct(const std::string& description) {
    if (!description.starts_with(kPurchase)) return std::nullopt;
    return description.substr(kPurchase.size());
}

void sellForGold(LayerExt& shop, int cost, const std::function<void(GameManager&)>& grant,
                 const std::function<void()>& openGoldShop) {
    GameManager& profile = GameManager::shared();
    if (profile.getGold() < cost) {
        openGoldShop();
        return;
    }
    if (!profile.canSave()) {
        showSaveProblem(kSaveProblemPurchase);
        return;
    }
    profile.change([&] {
        profile.reduceGold(cost);
        grant(profile);
    });
    playEffect(sounds::kExchange);
    shop.disappearance();
}

}  // namespace shops
