#include "shops/ChessItemShop.h"

#include <optional>
#include <pugixml.hpp>

#include "game/GameManager.h"
#include "shops/ShopSupport.h"
#include "ui/DialogEntrance.h"
#include "ui/NodePath.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

constexpr const char* kItems[] = {"item1", "item2", "item3", "item4", "item5", "item6"};

}  // namespace

std::optional<ChessItemShop::Product> ChessItemShop::Product::read(const pugi::xml_node& element) {
    ProductAmounts amounts(element);
    Product product;
    product.hint = amounts("value_hint");
    product.takeback = amounts("value_takeback");
    product.relife = amounts("value_relife");
    product.cost = amounts("cost");
    if (!amounts.valid()) return std::nullopt;
    return product;
}

std::string ChessItemShop::productKey(const std::string& name) {
    return shops::configValue("inappPackage") + name;
}

bool ChessItemShop::init() {
    if (!LayerExt::init()) return false;
    initBlockLayer("images/loading.png");
    setDisapparanceOnBackButton();
    load("ini/shop", "itemshops.xml");
    swallowTouches(*this);
    findGoldLabel();
    for (const char* item : kItems) buildItem(item);
    fadeenter();
    scheduleUpdate();
    return true;
}

void ChessItemShop::buildItem(const std::string& path) {
    const Dispatcher::Product* product = Dispatcher::shared().find(productKey(path));
    auto* item = shops::offerAt(*this, path);
    if (!product || !item) return;
    const std::string costPath = item->getParamCollection().get("pathto_cost", "valuecost");
    shops::showNumber(shops::textAt(item, costPath), product->cost);
}

ButtonCallback ChessItemShop::get_callback_by_description(const std::string& description) {
    if (std::optional<std::string> name = shops::purchasedProduct(description))
        return [this, name = *name](rt::Ref* sender) { cb_purchase(sender, name); };
    if (description == "cb_back") return [this](rt::Ref* sender) { cb_back(sender); };
    if (description == "cb_gold") return [this](rt::Ref* sender) { cb_gold(sender); };
    return LayerExt::get_callback_by_description(description);
}

void ChessItemShop::cb_purchase(rt::Ref*, const std::string& name) {
    const Dispatcher::Product* product = Dispatcher::shared().find(productKey(name));
    if (!product || closing()) return;
    const auto grant = [product](GameManager& profile) {
        profile.addTakebackRest(product->takeback);
        profile.addHintRest(product->hint);
        profile.addRelife(product->relife);
    };
    shops::sellForGold(*this, product->cost, grant, [this] { cb_gold(nullptr); });
}

void ChessItemShop::cb_gold(rt::Ref*) {
    shops::openGoldShopOver(*this);
}

void ChessItemShop::cb_back(rt::Ref*) {
    disappearance();
}
