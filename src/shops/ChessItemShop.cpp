#include "shops/ChessItemShop.h"

#include <pugixml.hpp>

#include "game/GameManager.h"
#include "shops/ProductFile.h"
#include "shops/ShopSupport.h"
#include "ui/DialogEntrance.h"
#include "ui/NodePath.h"
#include "ui/SaveProblemNotice.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

ChessItemShop* ChessItemShop_instance = nullptr;

namespace {

constexpr const char* kPurchase = "purchase:";
constexpr const char* kItems[] = {"item1", "item2", "item3", "item4", "item5", "item6"};

}  // namespace

void ChessItemShop::Dispatcher::onCreate() {
    load(kProductFile, shops::configValue("inappPackage"));
}

void ChessItemShop::Dispatcher::load(const std::string& file, const std::string& prefix) {
    products_.clear();
    forEachProduct(file, [&](const pugi::xml_node& element) {
        Product& product = products_[prefix + element.attribute("name").as_string()];
        product.hint = element.attribute("value_hint").as_int();
        product.takeback = element.attribute("value_takeback").as_int();
        product.relife = element.attribute("value_relife").as_int();
        product.cost = element.attribute("cost").as_int();
    });
}

IntrusivePtr<ChessItemShop> ChessItemShop::create() {
    IntrusivePtr<ChessItemShop> shop(new ChessItemShop);
    if (!shop->init()) return {};
    return shop;
}

ChessItemShop::ChessItemShop() {
    ChessItemShop_instance = this;
}

ChessItemShop::~ChessItemShop() {
    if (ChessItemShop_instance == this) ChessItemShop_instance = nullptr;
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
    goldLabel_ = shops::textAt(this, getParamCollection().get("pathto_gold", "valuegold"));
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

void ChessItemShop::update(float) {
    shops::showNumber(goldLabel_.get(), GameManager::shared().getGold());
}

ButtonCallback ChessItemShop::get_callback_by_description(const std::string& description) {
    if (description.starts_with(kPurchase)) {
        const std::string name = description.substr(std::string_view(kPurchase).size());
        return [this, name](rt::Ref* sender) { cb_purchase(sender, name); };
    }
    if (description == "cb_back") return [this](rt::Ref* sender) { cb_back(sender); };
    if (description == "cb_gold") return [this](rt::Ref* sender) { cb_gold(sender); };
    return LayerExt::get_callback_by_description(description);
}

void ChessItemShop::cb_purchase(rt::Ref*, const std::string& name) {
    const Dispatcher::Product* product = Dispatcher::shared().find(productKey(name));
    if (!product || closing_) return;
    GameManager& profile = GameManager::shared();
    if (profile.getGold() < product->cost) {
        cb_gold(nullptr);
        return;
    }
    if (!profile.canSave()) {
        showSaveProblem(kSaveProblemPurchase);
        return;
    }
    profile.change([&] {
        profile.reduceGold(product->cost);
        profile.addTakebackRest(product->takeback);
        profile.addHintRest(product->hint);
        profile.addRelife(product->relife);
    });
    shops::playEffect(sounds::kExchange);
    disappearance();
}

void ChessItemShop::cb_gold(rt::Ref*) {
    shops::openGoldShopOver(*this);
}

void ChessItemShop::cb_back(rt::Ref*) {
    disappearance();
}

void ChessItemShop::fadeenter() {
    shops::slideIn(*this);
}

void ChessItemShop::disappearance() {
    // A second tap while the shop slides away must not buy or close twice.
    if (closing_) return;
    closing_ = true;
    shops::slideOut(*this, shops::SlideOut::BackIn);
}
