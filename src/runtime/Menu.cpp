#include "runtime/Menu.h"

#include "runtime/EventDispatcher.h"

namespace rt {

Menu::Menu() : listener_(EventListenerTouchOneByOne::create()) {
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    eventDispatcher().addListenerWithSceneGraphPriority(listener_.get(), this);
}

Menu* Menu::create() {
    return new Menu;
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && selected_) {
        selected_->unselected();
        selected_ = nullptr;
    }
}

bool Menu::shownOnScreen() const {
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    sortAllChildren();
    const std::vector<Node*>& items = children();
    // Sorted children are in drawing order: the last one is on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().contains(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    if (!enabled_ || !shownOnScreen() || selected_) return false;
    selected_ = itemAt(touch.location());
    if (!selected_) return false;
    selected_->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    MenuItem* under = itemAt(touch.location());
    if (under == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = under;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch& touch) {
    onTouchMoved(touch);  // the finger may lift somewhere it did not move to
    RefPtr<MenuItem> item = selected_;
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch&) {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

}  // namespace rt
