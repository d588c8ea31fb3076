#include "runtime/MenuItem.h"

#include "runtime/Sprite.h"
#include "runtime/SpriteFrameCache.h"

namespace rt {

namespace {

// A sprite for a picture name: a frame of a loaded sheet first, then a file.
Sprite* spriteNamed(std::string_view name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = spriteFrameCache().getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

}  // namespace

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem;
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    const Size size = contentSize();
    const Vec2 anchor = anchorPoint();
    return {position() - Vec2{size.width * anchor.x, size.height * anchor.y}, size};
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite;
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

void MenuItemSprite::replace(Node*& slot, Node* image, const char* name) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        image->setName(name);
        addChild(image);
    }
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image, "normal");
    setContentSize(normal_ ? normal_->contentSize() : Size{});
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(selected_, image, "selected");
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replace(disabled_, image, "disabled");
}

void MenuItemSprite::showImages() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

MenuItemImage* MenuItemImage::create() {
    return new MenuItemImage;
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     std::string_view disabled, Callback callback) {
    MenuItemImage* item = create();
    item->setCallback(std::move(callback));
    item->setNormalImage(spriteNamed(normal));
    item->setSelectedImage(spriteNamed(selected));
    item->setDisabledImage(spriteNamed(disabled));
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    setNormalImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

}  // namespace rt
