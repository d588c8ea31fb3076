#include "ui/ScrollMenu.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "runtime/ActionEase.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "ui/CheckPointInNode.h"
#include "ui/Macros.h"
#include "ui/xmlLoader.h"

namespace {
constexpr float kScrollThreshold = 5.0f;
constexpr float kSnapDuration = 0.2f;
}  // namespace

ScrollMenu* ScrollMenu::create() {
    auto* menu = new ScrollMenu;
    menu->init();
    return menu;
}

bool ScrollMenu::init() {
    const rt::Size design = rt::director().designSize();
    setContentSize(design);
    setScissorArea({{0, 0}, design});
    setScissorEnabled(false);
    setTouchEnabled(true);
    setScrollEnabled(false);
    return true;
}

void ScrollMenu::setScissorArea(const rt::Rect& rect) {
    setScissorRect(rect);
    contentNode()->setContentSize(rect.size);
}

void ScrollMenu::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on || listener_) return;
    listener_ = rt::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](rt::Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](rt::Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](rt::Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](rt::Touch& t) { onTouchCancelled(t); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollMenu::addItem(mlMenuItem* item) {
    if (!item) return;
    addChild(item);
    items_.emplace_back(item);
}

mlMenuItem* ScrollMenu::push(const std::string& normal, const std::string& selected,
                             const std::string& disabled, const std::string& font,
                             const std::string& text, const ButtonCallback& callback) {
    IntrusivePtr<mlMenuItem> item(
        mlMenuItem::create(normal, selected, disabled, font, text, callback));
    addItem(item.get());
    return item.get();
}

mlMenuItem* ScrollMenu::push(const std::string& normal, const std::string& selected,
                             const std::string& font, const std::string& text,
                             const ButtonCallback& callback) {
    return push(normal, selected, normal, font, text, callback);
}

mlMenuItem* ScrollMenu::push(const std::string& normal, const std::string& selected,
                             const ButtonCallback& callback) {
    return push(normal, selected, normal, {}, {}, callback);
}

mlMenuItem* ScrollMenu::push(const std::string& image, const ButtonCallback& callback) {
    return push(image, image, image, {}, {}, callback);
}

mlMenuItem* ScrollMenu::getItem(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

mlMenuItem* ScrollMenu::getItemByName(const std::string& name) const {
    for (const auto& item : items_)
        if (item->name() == name) return item.get();
    return nullptr;
}

void ScrollMenu::removeAllItems() {
    for (const auto& item : items_) item->removeFromParent();
    items_.clear();
    selectedItem_ = nullptr;
    touchedItem_ = nullptr;
    // Items pushed next start unscrolled.
    offset_ = {};
}

void ScrollMenu::align(int columns) {
    if (gridSize_.width == 0 && gridSize_.height == 0) return;
    setAlignedColums(columns);
    float left = 0, right = 0, bottom = 0, top = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const int index = static_cast<int>(i);
        const int row = columns == 0 ? 0 : index / columns;
        const int column = columns == 0 ? index : index - row * columns;
        mlMenuItem* item = items_[i].get();
        item->setPosition(startPosition_.x + column * gridSize_.width + gridSize_.width / 2,
                          startPosition_.y + row * gridSize_.height + gridSize_.height / 2);
        const rt::Size size = item->contentSize();
        const rt::Vec2 anchor = item->anchorPoint();
        const rt::Vec2 p = item->position();
        right = std::max(right, p.x + size.width * anchor.x);
        top = std::max(top, p.y + size.height * anchor.y);
        left = std::min(left, p.x - size.width * anchor.x);
        bottom = std::min(bottom, p.y - size.height * anchor.y);
    }
    setContentSize(items_.empty() ? rt::Size()
                                  : rt::Size(std::fabs(left - right), std::fabs(bottom - top)));
}

void ScrollMenu::select(mlMenuItem* item) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void ScrollMenu::unselect(mlMenuItem* item) {
    if (item) item->unselected();
    selectedItem_ = nullptr;
}

void ScrollMenu::activate(mlMenuItem* item) {
    if (!item || item != selectedItem_.get()) return;
    IntrusivePtr<mlMenuItem> keep(item);
    unselect(item);
    item->activate();
}

mlMenuItem* ScrollMenu::getItemForTouch(const rt::Touch& touch) const {
    const rt::Vec2 p = convertToNodeSpace(touch.location());
    if (scrollEnabled_ && !checkPointInNode(contentNode(), p - scissorRect().origin))
        return nullptr;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (checkPointInNode(it->get(), p)) return it->get();
    return nullptr;
}

bool ScrollMenu::shownOnScreen() const {
    for (const rt::Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollMenu::onTouchBegan(rt::Touch& touch) {
    if (!touchEnabled_ || !shownOnScreen()) return false;
    touchedItem_ = getItemForTouch(touch);
    if (touchedItem_) select(touchedItem_.get());
    if (!scrollEnabled_) return touchedItem_ != nullptr;
    const rt::Vec2 p = convertToNodeSpace(touch.location());
    return checkPointInNode(contentNode(), p - scissorRect().origin);
}

void ScrollMenu::onTouchMoved(rt::Touch& touch) {
    if (!touchEnabled_) return;
    if (scrollEnabled_) {
        if (!scrolling_ && (touch.location() - touch.startLocation()).length() > kScrollThreshold) {
            scrollBegan();
            if (touchedItem_) unselect(touchedItem_.get());
            touchedItem_ = nullptr;
        } else if (scrolling_) {
            scrollMoved(touch);
        }
    }
    mlMenuItem* under = getItemForTouch(touch);
    if (under != selectedItem_.get() && selectedItem_) unselect(selectedItem_.get());
    if (under && !selectedItem_ && under == touchedItem_.get()) select(under);
}

void ScrollMenu::onTouchEnded(rt::Touch& touch) {
    if (!touchEnabled_) return;
    if (scrolling_) scrollEnded();
    mlMenuItem* under = getItemForTouch(touch);
    if (under && under == touchedItem_.get()) activate(under);
    selectedItem_ = nullptr;
    touchedItem_ = nullptr;
}

void ScrollMenu::onTouchCancelled(rt::Touch&) {
    if (!touchEnabled_) return;
    if (scrolling_) scrollCanceled();
    if (touchedItem_) touchedItem_->unselected();
    selectedItem_ = nullptr;
    touchedItem_ = nullptr;
}

void ScrollMenu::scrollBegan() {
    scrolling_ = true;
}

void ScrollMenu::moveContent(rt::Vec2 delta) {
    for (rt::Node* child : contentNode()->children()) child->setPosition(child->position() + delta);
}

void ScrollMenu::scrollMoved(const rt::Touch& touch) {
    const rt::Vec2 next = fitPosition(offset_ + touch.delta());
    const rt::Vec2 d = next - offset_;
    offset_ = next;
    moveContent({allowX_ ? d.x : 0, allowY_ ? d.y : 0});
}

void ScrollMenu::scrollEnded() {
    const rt::Vec2 target = fitPositionByGrid(offset_);
    const rt::Vec2 d = target - offset_;
    for (rt::Node* child : contentNode()->children()) {
        child->runAction(rt::ActionEase::create(
            rt::MoveTo::create(kSnapDuration, child->position() + d), rt::EaseKind::BackOut));
    }
    offset_ = target;
    scrolling_ = false;
}

rt::Vec2 ScrollMenu::fitPosition(rt::Vec2 p) const {
    const rt::Size scissor = scissorRect().size;
    const rt::Size content = contentSize();
    const rt::Size d{scissor.width - content.width, scissor.height - content.height};
    const float g = allowY_ ? gridSize_.height : gridSize_.width;
    if ((!allowX_ && !allowY_) || g > 0) {
        p.x = std::clamp(p.x, std::min(d.width, 0.0f), 0.0f);
        p.y = std::clamp(p.y, std::min(d.height, 0.0f), 0.0f);
    } else {
        p.x = std::clamp(p.x, 0.0f, std::max(d.width, 0.0f));
        p.y = std::clamp(p.y, 0.0f, std::max(-d.height, 0.0f));
    }
    return p;
}

rt::Vec2 ScrollMenu::fitPositionByGrid(rt::Vec2 offset) const {
    const rt::Size scissor = scissorRect().size;
    const rt::Size content = contentSize();
    const rt::Size d{scissor.width - content.width, scissor.height - content.height};
    rt::Vec2 r = offset;
    if (gridSize_.width != 0 && allowX_ && offset.x != d.width) {
        const int k = static_cast<int>(-offset.x / gridSize_.width + 0.5f);
        r.x = -(k * gridSize_.width);
    }
    if (gridSize_.height != 0 && allowY_) {
        const float e = gridSize_.height < 0 ? -d.height : d.height;
        if (offset.y != e) {
            const int k = static_cast<int>(-offset.y / gridSize_.height + 0.5f);
            r.y = -(k * gridSize_.height);
        }
    }
    return fitPosition(r);
}

void ScrollMenu::loadItems(const pugi::xml_node& element) {
    for (const pugi::xml_node& entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        const auto read = [&entry](const char* name) {
            return xmlLoader::macros::parse(entry.attribute(name).as_string());
        };
        mlMenuItem* item = getItemByName(read("name"));
        if (!item)
            item = push(read("imageN"), read("imageS"), read("imageD"), read("font"), read("text"),
                        {});
        xmlLoader::load(item, entry);
    }
    align(getAlignedColums());
}

void ScrollMenu::loadChildrenNotScissor(const pugi::xml_node& element) {
    for (const pugi::xml_node& entry : element.children("node")) {
        IntrusivePtr<rt::Node> child = xmlLoader::getorbuild_node(this, entry);
        if (!child) continue;
        xmlLoader::load(child.get(), entry);
        if (child->parent() != this) {
            if (child->parent()) child->removeFromParent(false);
            addChildNotScissor(child.get(), child->localZOrder());
        }
    }
}
