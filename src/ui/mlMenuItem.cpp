#include "ui/mlMenuItem.h"

#include <algorithm>
#include <vector>

#include "runtime/ActionEase.h"
#include "runtime/ActionInterval.h"
#include "ui/AudioEngine.h"
#include "ui/ImageManager.h"

namespace {
constexpr float kLabelFill = 0.8f;
}

mlMenuItem* mlMenuItem::create() {
    auto* item = new mlMenuItem;
    item->initWithNormalImage({}, {}, {}, {}, {}, {});
    return item;
}

mlMenuItem* mlMenuItem::create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, const std::string& font,
                               const std::string& text, const ButtonCallback& callback) {
    auto* item = new mlMenuItem;
    item->initWithNormalImage(normal, selected, disabled, font, text, callback);
    return item;
}

mlMenuItem* mlMenuItem::create(const std::string& normal, const std::string& selected,
                               const std::string& font, const std::string& text,
                               const ButtonCallback& callback) {
    return create(normal, selected, normal, font, text, callback);
}

mlMenuItem* mlMenuItem::create(const std::string& normal, const std::string& selected,
                               const ButtonCallback& callback) {
    return create(normal, selected, normal, {}, {}, callback);
}

mlMenuItem* mlMenuItem::create(const std::string& image, const ButtonCallback& callback) {
    return create(image, image, image, {}, {}, callback);
}

bool mlMenuItem::initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const std::string& font,
                                     const std::string& text, const ButtonCallback& callback) {
    setCallback(callback);
    NodeExt::init();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setImageNormal(normal);
    setImageSelected(selected);
    setImageDisabled(disabled);
    setFont(font);
    setText(text);
    return true;
}

void mlMenuItem::setCallback(const ButtonCallback& callback) {
    rt::MenuItem::setCallback([this](rt::Ref* sender) { on_click(sender); });
    callback_ = callback;
}

rt::Rect mlMenuItem::rect() const {
    const rt::Node* normal = normalImage();
    const rt::Size size = normal ? normal->contentSize() : contentSize();
    const rt::Vec2 anchor = normal ? normal->anchorPoint() : anchorPoint();
    return {position() - rt::Vec2(size.width * anchor.x, size.height * anchor.y), size};
}

rt::Node* mlMenuItem::image(Slot slot) const {
    switch (slot) {
        case Slot::normal:
            return normalImage();
        case Slot::selected:
            return selectedImage();
        case Slot::disabled:
            return disabledImage();
    }
    return nullptr;
}

void mlMenuItem::setImage(Slot slot, const std::string& name) {
    std::string& stored = slot == Slot::normal     ? imageNormal_
                          : slot == Slot::selected ? imageSelected_
                                                   : imageDisabled_;
    if (name == stored) return;
    stored = name;
    IntrusivePtr<rt::Sprite> sprite = ImageManager::shared().sprite(name);

    // The label and whatever a layout hung on the old image move to the new one.
    std::vector<IntrusivePtr<rt::Node>> moved;
    if (rt::Node* old = image(slot)) {
        for (rt::Node* child : old->children()) moved.emplace_back(child);
        for (auto& child : moved) old->removeChild(child.get(), false);
    }
    const char* nodeName = slot == Slot::normal     ? "normal"
                           : slot == Slot::selected ? "selected"
                                                    : "disabled";
    switch (slot) {
        case Slot::normal:
            setNormalImage(sprite.get());
            break;
        case Slot::selected:
            setSelectedImage(sprite.get());
            break;
        case Slot::disabled:
            setDisabledImage(sprite.get());
            break;
    }
    if (sprite) {
        for (auto& child : moved) sprite->addChild(child.get(), child->localZOrder());
        sprite->setName(nodeName);
    }
    locateImages();
}

void mlMenuItem::setImageNormal(const std::string& name) {
    setImage(Slot::normal, name);
}
void mlMenuItem::setImageSelected(const std::string& name) {
    setImage(Slot::selected, name);
}
void mlMenuItem::setImageDisabled(const std::string& name) {
    setImage(Slot::disabled, name);
}

void mlMenuItem::locateImages() {
    rt::Node* normal = normalImage();
    if (!normal) return;
    const rt::Size size = normal->contentSize();
    for (rt::Node* picture : {normalImage(), selectedImage(), disabledImage()}) {
        if (!picture) continue;
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(size.width / 2, size.height / 2);
        picture->setCascadeColorEnabled(true);
        picture->setCascadeOpacityEnabled(true);
    }
}

void mlMenuItem::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    buildLabels();
}

void mlMenuItem::setTextWidth(float width) {
    if (width == textWidth_ || width < 0) return;
    textWidth_ = width;
    buildLabels();
}

void mlMenuItem::setFont(const std::string& file) {
    if (file == bmFont_) return;
    bmFont_ = file;
    buildLabels();
}

void mlMenuItem::setTtfFontName(const std::string& file) {
    if (file == ttfFont_) return;
    ttfFont_ = file;
    buildLabels();
}

void mlMenuItem::setSystemFontName(const std::string& name) {
    if (name == systemFont_) return;
    systemFont_ = name;
    buildLabels();
}

void mlMenuItem::setSystemFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    buildLabels();
}

void mlMenuItem::buildLabel(rt::Node* picture, IntrusivePtr<Text>& label) {
    if (!picture) return;
    if (!label) {
        label = Text::create();
        picture->addChild(label.get());
        label->setName("text");
        label->setCascadeColorEnabled(true);
        label->setCascadeOpacityEnabled(true);
    }
    const rt::Size size = picture->contentSize();
    Strech fit;
    fit.mode = Strech::Mode::min;
    fit.boundingSize = {textWidth_ > 0 ? std::min(textWidth_, size.width) : size.width * kLabelFill,
                        size.height * kLabelFill};
    // A label shrinks to fit its button but never grows past its font size,
    // so buttons of one kind show their words at one size.
    fit.maxScaleX = fit.maxScaleY = 1;
    label->setStrech(fit);
    if (!bmFont_.empty()) {
        label->setBMFontFilePath(bmFont_);
    } else if (!ttfFont_.empty() && fontSize_ != -1) {
        label->setFontSize(static_cast<unsigned>(fontSize_));
        label->setTTFFontName(ttfFont_);
    } else if (!systemFont_.empty() && fontSize_ != -1) {
        label->setFontSize(static_cast<unsigned>(fontSize_));
        label->setSystemFontName(systemFont_);
    }
    label->showText(text_);
    label->setPosition(size.width / 2, size.height / 2);
}

void mlMenuItem::buildLabels() {
    buildLabel(normalImage(), labelNormal_);
    buildLabel(selectedImage(), labelSelected_);
    buildLabel(disabledImage(), labelDisabled_);
    for (Text* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label) label->setVisible(!text_.empty());
}

void mlMenuItem::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    rt::MenuItemImage::setEnabled(enabled);
}

void mlMenuItem::pressEffect(float scale, float duration) {
    for (rt::Node* picture : {normalImage(), selectedImage()}) {
        if (!picture) continue;
        picture->stopActionByTag(kPressEffectTag);
        rt::Action* effect = rt::ActionEase::create(rt::ScaleTo::create(duration, scale, scale),
                                                    rt::EaseKind::RateIn, 2);
        effect->setTag(kPressEffectTag);
        picture->runAction(effect);
    }
}

void mlMenuItem::selected() {
    rt::MenuItemImage::selected();
    if (!runEvent("selected") && scaleEffect_) pressEffect(0.8f, 0.3f);
}

void mlMenuItem::unselected() {
    rt::MenuItemImage::unselected();
    if (!runEvent("unselected") && scaleEffect_) pressEffect(1.0f, 0.2f);
}

void mlMenuItem::on_click(rt::Ref* sender) {
    IntrusivePtr<mlMenuItem> keep(this);  // the callback may remove the button
    if (!sound_.empty()) AudioEngine::shared().playEffect(sound_, false, 0);
    if (callback_) callback_(sender);
    runEvent("activated");
}
