#include "shops/ChessShopLayer.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <pugixml.hpp>

#include "game/GameManager.h"
#include "platform/AdsPlugin.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"
#include "runtime/TaskQueue.h"
#include "shops/ShopSupport.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/NoticeToast.h"
#include "ui/SaveProblemNotice.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

// Language keys of what the player is told when a pack is not bought.
constexpr const char* kPurchaseTitle = "purchase_title";
constexpr const char* kPurchaseFailed = "purchase_failed";
constexpr const char* kPurchaseCanceled = "purchase_canceled";

constexpr const char* kPacks[] = {"gold1", "gold2", "gold3", "gold4", "gold5"};
constexpr const char* kCreditedIdKeys[] = {"inappGold1", "inappGold2", "inappGold3", "inappGold4",
                                           "inappGold5"};
// The busy layer gives up after this long when the store never answers.
constexpr float kStoreWaitSeconds = 10;
constexpr const char* kGoldCapTitle = "gold_cap_title";
constexpr const char* kGoldCapMessage = "gold_cap_purchase";

std::string storeId(const std::string& name) {
    return shops::configValue("inappPackage") + name;
}

// An answer without a product id names no pack, even when a pack's id is
// configured empty.
bool isCreditedPack(const std::string& productId) {
    if (productId.empty()) return false;
    for (const char* key : kCreditedIdKeys) {
        if (shops::configValue(key) == productId) return true;
    }
    return false;
}

// A pack whose gold the profile cannot hold in full is not sold: paid for, it
// would be credited only up to the cap.
bool wouldPassTheGoldCap(const std::string& name) {
    const ChessShopLayer::Product* pack = ChessShopLayer::Dispatcher::shared().find(storeId(name));
    if (!pack || int64_t{GameManager::shared().getGold()} + pack->value <=
                     std::numeric_limits<int32_t>::max())
        return false;
    rt::log("gold shop: %s would take the gold past %d; not sold", name.c_str(),
            std::numeric_limits<int32_t>::max());
    showNotice(kGoldCapTitle, kGoldCapMessage);
    return true;
}

}  // namespace

std::optional<ChessShopLayer::Product> ChessShopLayer::Product::read(
    const pugi::xml_node& element) {
    ProductAmounts amounts(element);
    Product product;
    product.value = amounts("value");
    if (!amounts.valid()) return std::nullopt;
    product.valueText = std::to_string(product.value);
    product.price = element.attribute("price").as_string();
    product.priceIos = element.attribute("priceios").as_string();
    return product;
}

bool ChessShopLayer::init() {
    if (!LayerExt::init()) return false;
    initBlockLayer("images/loading.png");
    load("ini/shop", "golds.xml");
    setDisapparanceOnBackButton();
    for (const char* pack : kPacks) fetchItems(pack);
    findGoldLabel();
    listenToBackKey();
    swallowTouches(*this);
    fadeenter();
    scheduleUpdate();
    return true;
}

void ChessShopLayer::listenToBackKey() {
    auto* listener = rt::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](int key) {
        if (key == rt::kKeyBack) disappearance();
    };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

void ChessShopLayer::fetchItems(const std::string& path) {
    auto* item = shops::offerAt(*this, path);
    if (!item) return;
    const Product* product = Dispatcher::shared().find(storeId(item->name()));
    if (!product) return;
    const ParamCollection& params = item->getParamCollection();
    if (Text* desc = shops::textAt(item, params.get("pathto_desc", "valuedesc")))
        desc->setString(product->valueText + Language::shared().string("gold"));
    if (Text* cost = shops::textAt(item, params.get("pathto_cost", "valuecost")))
        cost->setString(product->price);
}

ButtonCallback ChessShopLayer::get_callback_by_description(const std::string& description) {
    if (std::optional<std::string> name = shops::purchasedProduct(description))
        return [this, name = *name](rt::Ref*) { purchase(name); };
    if (description == "cb_back") return [this](rt::Ref*) { disappearance(); };
    if (description == "cb_watchvideo") return [](rt::Ref*) { AdsPlugin::shared().showVideo(); };
    return LayerExt::get_callback_by_description(description);
}

void ChessShopLayer::purchase(const std::string& name) {
    // Paid gold that could live in memory only is not sold.
    if (!GameManager::shared().canSave()) {
        showSaveProblem(kSaveProblemPurchase);
        return;
    }
    if (wouldPassTheGoldCap(name)) return;
    pushBlockLayer(true, kStoreWaitSeconds);
    inapp::setCallbackPurchase(
        [waiting = std::weak_ptr<ChessShopLayer*>(waiting_)](inapp::PurchaseResult result) {
            rt::mainThreadQueue().post([waiting, result = std::move(result)] {
                if (const auto shop = waiting.lock()) (*shop)->popBlockLayer();
                purchaseResultSafeThread(result);
            });
        });
    GameManager::shared().forgetPurchaseCredit(storeId(name));
    inapp::purchase(storeId(name));
}

void ChessShopLayer::purchaseResult(inapp::PurchaseResult result) {
    rt::mainThreadQueue().post([result = std::move(result)] { purchaseResultSafeThread(result); });
}

void ChessShopLayer::purchaseResultSafeThread(const inapp::PurchaseResult& result) {
    if (result.result == inapp::Result::Fail || result.result == inapp::Result::Canceled) {
        rt::log("gold shop: %s not bought (%s)", result.productId.c_str(),
                result.errorMessage.c_str());
        showNotice(kPurchaseTitle,
                   result.result == inapp::Result::Fail ? kPurchaseFailed : kPurchaseCanceled);
        return;
    }
    if (result.result != inapp::Result::Ok && result.result != inapp::Result::Restored) return;
    if (!isCreditedPack(result.productId)) return;
    GameManager& profile = GameManager::shared();
    const std::string purchase = result.token.empty() ? result.productId : result.token;
    // The store consumes a purchase only once its credit is in the file:
    // until then it keeps it and, should the game stop, brings it back as
    // restored.
    const auto consumeWhenSaved = [result] {
        rt::settings().whenSaved([result] { inapp::confirm(result); });
    };
    if (profile.isPurchaseCredited(purchase)) {
        // Credited before the store heard it was used up (the game stopped
        // in between): only the consumption is still owed.
        consumeWhenSaved();
        return;
    }
    const Product* product = Dispatcher::shared().find(result.productId);
    if (!profile.addPurchasedGold(product ? product->value : 0, purchase))
        rt::log("gold shop: the credit of %s is not saved yet; the store keeps the purchase",
                result.productId.c_str());
    consumeWhenSaved();
    shops::playEffect(sounds::kBuying);
}
