#include "shops/ChessScoreShop.h"

#include <optional>
#include <pugixml.hpp>

#include "game/GameManager.h"
#include "shops/ShopSupport.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

constexpr const char* kOffers[] = {"score1", "score2", "score3", "score4", "score5"};

}  // namespace

std::optional<ChessScoreShop::Product> ChessScoreShop::Product::read(
    const pugi::xml_node& element) {
    ProductAmounts amounts(element);
    Product product;
    product.value = amounts("value");
    product.cost = amounts("cost");
    if (!amounts.valid()) return std::nullopt;
    return product;
}

bool ChessScoreShop::init() {
    if (!LayerExt::init()) return false;
    load("ini/shop", "scores.xml");
    setDisapparanceOnBackButton();
    for (const char* offer : kOffers) fetchItem(offer);
    findGoldLabel();
    scoreLabel_ = shops::textAt(this, getParamCollection().get("pathto_score", "valuescore"));
    swallowTouches(*this);
    fadeenter();
    scheduleUpdate();
    return true;
}

void ChessScoreShop::fetchItem(const std::string& path) {
    const Product* product = Dispatcher::shared().find(path);
    auto* item = shops::offerAt(*this, path);
    if (!product || !item) return;
    const ParamCollection& params = item->getParamCollection();
    if (Text* desc = shops::textAt(item, params.get("pathto_desc", "valuedesc")))
        desc->setString(std::to_string(product->value) + Language::shared().string("point"));
    shops::showNumber(shops::textAt(item, params.get("pathto_cost", "valuecost")), product->cost);
}

void ChessScoreShop::update(float dt) {
    Shop::update(dt);
    shops::showNumber(scoreLabel_.get(), GameManager::shared().getScore());
}

ButtonCallback ChessScoreShop::get_callback_by_description(const std::string& description) {
    if (std::optional<std::string> name = shops::purchasedProduct(description))
        return [this, name = *name](rt::Ref* sender) { purchaseItem(sender, name); };
    if (description == "cb_back") return [this](rt::Ref*) { disappearance(); };
    if (description == "cb_gold") return [this](rt::Ref* sender) { cb_gold(sender); };
    return LayerExt::get_callback_by_description(description);
}

void ChessScoreShop::purchaseItem(rt::Ref*, const std::string& name) {
    const Product* product = Dispatcher::shared().find(name);
    if (!product || closing()) return;
    const auto grant = [product](GameManager& profile) { profile.addScore(product->value); };
    shops::sellForGold(*this, product->cost, grant, [this] { addShopLayer(); });
}

void ChessScoreShop::cb_gold(rt::Ref*) {
    shops::openGoldShopOver(*this);
}

void ChessScoreShop::addShopLayer() {
    cb_gold(nullptr);
}
