#include "online/UserGifts.h"

#include <pugixml.hpp>

#include "game/GameManager.h"
#include "online/GiftGrants.h"
#include "online/GiftRedemptions.h"
#include "online/OnlineConnector.h"
#include "platform/Markets.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "ui/AudioEngine.h"
#include "ui/Factory.h"
#include "ui/ImageManager.h"
#include "ui/Language.h"
#include "ui/SaveProblemNotice.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/ToastLayer.h"

namespace {

constexpr const char* kPlaceholder = "输入礼包码";
constexpr const char* kPlaceholderKey = "gift_placeholder";
constexpr const char* kInputFont = "fonts/sans.ttf";
constexpr float kInputSizeTyping = 30;
constexpr float kInputSizeResting = 24;
constexpr const char* kSpinnerImage = "images/loading.png";
constexpr float kSpinnerSeconds = 1.0f;

const rt::Color4B kBlack{0, 0, 0, 255};
const rt::Color4B kWhite{255, 255, 255, 255};
const rt::Color4B kOrange{255, 165, 0, 255};
const rt::Color4B kGray{166, 166, 166, 255};

// The placeholder in the player's language, the Chinese one without a pack.
std::string placeholder() {
    return Language::shared().stringOr(kPlaceholderKey, kPlaceholder);
}

// Told instead of sending a code whose grant could not be saved.
void showSaveProblemOn(UserGifts& dialog) {
    rt::log("profile: told the player: %s", kSaveProblemGift);
    const Language& language = Language::shared();
    dialog.showToast(
        language.stringOr(kSaveProblemTitle, "无法保存"),
        language.stringOr(kSaveProblemGift, "进度暂时无法保存，恢复之前不能兑换礼包码。"));
}

}  // namespace

IntrusivePtr<UserGifts> UserGifts::create() {
    // Held while it loads: the layout takes and drops references to it.
    IntrusivePtr<UserGifts> dialog(new UserGifts);
    if (!dialog->init()) return {};
    return dialog;
}

UserGifts::~UserGifts() {
    // An answer that comes after the dialog is gone grants nothing.
    OnlineConnector::shared().giftObservers.remove(observerKey());
}

bool UserGifts::init() {
    const std::string layout = std::string(kUserGiftsFolder) + "/" + kUserGiftsFile;
    if (!rt::files().exists(layout)) {
        rt::log("UserGifts: no layout %s", layout.c_str());
        return false;
    }
    if (!LayerExt::init()) return false;
    load(kUserGiftsFolder, kUserGiftsFile);
    background_ = getChildByPath("bg");

    input_ = rt::TextField::create(placeholder(), kInputFont, kInputSizeTyping);
    input_->setPosition(0, 0);
    addChild(input_.get());
    input_->setDelegate(this);
    input_->attachWithIME();

    // Codes whose answer an earlier dialog or run never got are asked for
    // again; the server answers a code it booked with the same grant.
    GiftRedemptions::shared().resendPending();

    setDisapparanceOnBackButton();
    auto* touches = rt::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](rt::Touch&) { return true; };
    touches->onTouchEnded = [this](rt::Touch&) { input_->attachWithIME(); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(touches, this);
    return true;
}

ButtonCallback UserGifts::get_callback_by_description(const std::string& description) {
    if (description == "cb_get_gift") {
        return [this](rt::Ref*) {
            AudioEngine::shared().playEffect2(sounds::kButton);
            getGift();
        };
    }
    if (description == "cb_close") {
        return [this](rt::Ref*) {
            AudioEngine::shared().playEffect2(sounds::kButton);
            IntrusivePtr<UserGifts> keep(this);  // the scene may hold the last reference
            removeFromParent();
        };
    }
    return {};
}

bool UserGifts::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "awards") return LayerExt::loadXmlEntity(tag, element);
    for (const pugi::xml_node& child : element.children()) {
        IntrusivePtr<Award> award =
            Factory::shared().build<Award>(child.attribute("type").as_string());
        if (!award) continue;
        award->load(child);
        awards_.push_back(award);
    }
    return true;
}

void UserGifts::onExit() {
    if (input_) input_->detachWithIME();
    LayerExt::onExit();
}

bool UserGifts::onTextFieldAttachWithIME(rt::TextField* field) {
    field->setFontSize(kInputSizeTyping);
    field->setTextColor(kBlack);
    field->setPlaceholderColor(kWhite);
    return false;
}

bool UserGifts::onTextFieldDetachWithIME(rt::TextField* field) {
    field->setFontSize(kInputSizeResting);
    field->setTextColor(kOrange);
    field->setPlaceholderColor(kGray);
    return false;
}

void UserGifts::getGift() {
    const std::string code = input_->text();
    if (code.empty()) {
        const GiftToast toast = giftRefusedForAnEmptyCode();
        showToast(toast.title, toast.message);
        return;
    }
    // A grant that could live in memory only is not asked for, as the shops
    // sell nothing then.
    if (!GameManager::shared().canSave()) {
        showSaveProblemOn(*this);
        return;
    }
    OnlineConnector::shared().giftObservers.add(
        observerKey(), [this](bool ok, const RapidJsonNode& answer) { onGiftAnswer(ok, answer); });
    const std::optional<int> token = GiftRedemptions::shared().redeem(code);
    if (!token) {
        showSaveProblemOn(*this);
        return;
    }
    showSpinner();
    sentRequests_.insert(*token);
}

void UserGifts::onGiftAnswer(bool, const RapidJsonNode&) {
    // Only an answer to this dialog's own request is shown, and only while
    // the dialog is open; its grant is the profile's either way.
    if (!sentRequests_.erase(OnlineConnector::shared().answeringGiftRequest()) || !parent()) return;
    const GiftToast toast = GiftRedemptions::shared().answerToast();
    if (toast.granted) input_->setText("");
    // The answer is in: a spinner still turning would only wait, paused,
    // under the toast and turn again once the toast is closed.
    if (spinner_ && spinner_->parent()) spinner_->removeFromParent();
    showToast(toast.title, toast.message);
}

void UserGifts::showSpinner() {
    SmartScene* scene = getSmartScene();
    if (!scene) return;
    spinner_ = LayerExt::create();
    const rt::Size design = rt::director().designSize();
    if (IntrusivePtr<rt::Sprite> sprite = ImageManager::shared().sprite(kSpinnerImage)) {
        sprite->setPosition(design.width / 2, design.height / 2);
        sprite->runAction(rt::RepeatForever::create(rt::RotateBy::create(kSpinnerSeconds, 360)));
        spinner_->addChild(sprite.get());
    }
    scene->pushLayer(spinner_.get(), true);
    // Whether or not the answer has come, the spinner goes after a second.
    spinner_->runAction(rt::Sequence::create(
        {rt::DelayTime::create(kSpinnerSeconds), rt::RemoveSelf::create(true)}));
}

void UserGifts::showToast(const std::string& title, const std::string& message) {
    SmartScene* scene = getSmartScene();
    if (!scene) {
        rt::log("UserGifts: no scene for the toast %s", title.c_str());
        return;
    }
    if (IntrusivePtr<ToastLayer> toast = ToastLayer::create(title, message))
        scene->pushLayer(toast.get(), true);
}
