#include "shops/ChessScoreShop.h"

#include <pugixml.hpp>

#include "game/GameManager.h"
#include "shops/ProductFile.h"
#include "shops/ShopSupport.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/SaveProblemNotice.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

ChessScoreShop* ChessScoreShop_instance = nullptr;

namespace {

constexpr const char* kPurchase = "purchase:";
constexpr const char* kOffers[] = {"score1", "score2", "score3", "score4", "score5"};

}  // namespace

void ChessScoreShop::Dispatcher::onCreate() {
    load(kProductFile);
}

void ChessScoreShop::Dispatcher::load(const std::string& file) {
    products_.clear();
    forEachProduct(file, [&](const pugi::xml_node& element) {
        Product& product = products_[element.attribute("name").as_string()];
        product.value = element.attribute("value").as_int();
        product.cost = element.attribute("cost").as_int();
    });
}

IntrusivePtr<ChessScoreShop> ChessScoreShop::create() {
    IntrusivePtr<ChessScoreShop> shop(new ChessScoreShop);
    if (!shop->init()) return {};
    return shop;
}

ChessScoreShop::ChessScoreShop() {
    ChessScoreShop_instance = this;
}

ChessScoreShop::~ChessScoreShop() {
    if (ChessScoreShop_instance == this) ChessScoreShop_instance = nullptr;
}

bool ChessScoreShop::init() {
    if (!LayerExt::init()) return false;
    load("ini/shop", "scores.xml");
    setDisapparanceOnBackButton();
    for (const char* offer : kOffers) fetchItem(offer);
    goldLabel_ = shops::textAt(this, getParamCollection().get("pathto_gold", "valuegold"));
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

void ChessScoreShop::update(float) {
    shops::showNumber(goldLabel_.get(), GameManager::shared().getGold());
    shops::showNumber(scoreLabel_.get(), GameManager::shared().getScore());
}

ButtonCallback ChessScoreShop::get_callback_by_description(const std::string& description) {
    if (description.starts_with(kPurchase)) {
        const std::string name = description.substr(std::string_view(kPurchase).size());
        return [this, name](rt::Ref* sender) { purchaseItem(sender, name); };
    }
    if (description == "cb_back") return [this](rt::Ref*) { disappearance(); };
    if (description == "cb_gold") return [this](rt::Ref* sender) { cb_gold(sender); };
    return LayerExt::get_callback_by_description(description);
}

void ChessScoreShop::purchaseItem(rt::Ref*, const std::string& name) {
    const Product* product = Dispatcher::shared().find(name);
    if (!product || closing_) return;
    GameManager& profile = GameManager::shared();
    if (product->cost > profile.getGold()) {
        addShopLayer();
        return;
    }
    if (!profile.canSave()) {
        showSaveProblem(kSaveProblemPurchase);
        return;
    }
    profile.change([&] {
        profile.reduceGold(product->cost);
        profile.addScore(product->value);
    });
    shops::playEffect(sounds::kExchange);
    disappearance();
}

void ChessScoreShop::cb_gold(rt::Ref*) {
    shops::openGoldShopOver(*this);
}

void ChessScoreShop::addShopLayer() {
    cb_gold(nullptr);
}

void ChessScoreShop::fadeenter() {
    shops::slideIn(*this);
}

void ChessScoreShop::disappearance() {
    // A second tap while the shop slides away must not buy or close twice.
    if (closing_) return;
    closing_ = true;
    shops::slideOut(*this, shops::SlideOut::BackIn);
}
