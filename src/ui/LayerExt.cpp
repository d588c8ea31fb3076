#include "ui/LayerExt.h"

#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/SystemUi.h"
#include "ui/ImageManager.h"
#include "ui/Macros.h"
#include "ui/SmartScene.h"

namespace {

constexpr std::string_view kRunEvent = "runevent:";
constexpr std::string_view kOpenUrl = "openurl:";

// A configuration value (every one is also a layout macro); empty when the
// configuration has no such key.
std::string configurationValue(const std::string& key) {
    const std::string value = xmlLoader::macros::get(key);
    return value == key ? std::string() : xmlLoader::macros::parse(value);
}

}  // namespace

LayerExt* LayerExt::create() {
    auto* layer = new LayerExt;
    layer->init();
    return layer;
}

bool LayerExt::init() {
    return NodeExt::init();
}

ButtonCallback LayerExt::get_callback_by_description(const std::string& description) {
    if (description == "close" || description == "disappearance") {
        return [this](rt::Ref*) { disappearance(); };
    }
    if (description.starts_with(kRunEvent)) {
        const std::string name = description.substr(kRunEvent.size());
        return [this, name](rt::Ref*) { runEvent(name); };
    }
    if (description.starts_with(kOpenUrl)) {
        const std::string url = configurationValue(description.substr(kOpenUrl.size()));
        return [url](rt::Ref*) {
            if (!url.empty()) rt::openUrl(url);
        };
    }
    return {};
}

void LayerExt::appearance() {
    runEvent("appearance");
}

void LayerExt::disappearance() {
    if (!runEvent("disappearance")) runAction(rt::RemoveSelf::create(true));
}

void LayerExt::onEnter() {
    rt::Layer::onEnter();
    if (!firstEnter_) return;
    firstEnter_ = false;
    appearance();
}

SmartScene* LayerExt::getSmartScene() const {
    return dynamic_cast<SmartScene*>(parent());
}

void LayerExt::setDisapparanceOnBackButton() {
    auto* listener = rt::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](int key) {
        if (key == rt::kKeyBack) disappearance();
    };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

void LayerExt::initBlockLayer(const std::string& image) {
    const rt::Size design = rt::director().designSize();
    blockSprite_ = ImageManager::shared().sprite(image);
    blockLayer_ = LayerExt::create();
    if (blockSprite_) {
        blockSprite_->setPosition(design.width / 2, design.height / 2);
        blockLayer_->addChild(blockSprite_.get());
    }
    blockAnimation_ = rt::RepeatForever::create(rt::RotateBy::create(1, 360));
}

void LayerExt::pushBlockLayer(bool showSprite, float duration) {
    SmartScene* scene = getSmartScene();
    if (!scene || !blockLayer_) return;
    if (blockSprite_) {
        blockSprite_->setVisible(showSprite);
        if (showSprite) blockSprite_->runAction(blockAnimation_->clone());
    }
    scene->pushLayer(blockLayer_.get(), true);
    blockLayer_->runAction(
        rt::Sequence::create({rt::DelayTime::create(duration), rt::RemoveSelf::create(true)}));
}

void LayerExt::popBlockLayer() {
    if (blockLayer_) blockLayer_->removeFromParent();
}
