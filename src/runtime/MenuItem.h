#pragma once

#include <functional>
#include <string_view>

#include "runtime/Node.h"

namespace rt {

class SpriteFrame;

// A button inside a Menu. The menu tracks the touch and calls selected()
// when a finger comes onto the item, unselected() when it leaves or lifts,
// and activate() when it lifts over the item. A disabled item is never
// selected or activated.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback with this item, when enabled.
    virtual void activate();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The hit rectangle in the menu's (the parent's) space.
    virtual Rect rect() const;

protected:
    MenuItem();

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown by up to three image nodes (normal, selected, disabled),
// children of the item centred in it. The selected image shows while the
// item is selected and the disabled one while it is disabled; the normal
// image stands in for a missing one. The item's size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = {});

    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }
    // Each replaces (and removes) the image before it; null removes it.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replace(Node*& slot, Node* image, const char* name);
    void showImages();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// An image item from picture names: each name is a sprite frame of a loaded
// sheet or else a picture file. An empty or unknown name leaves that image
// out (logged when unknown).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(std::string_view normal, std::string_view selected,
                                 std::string_view disabled = {}, Callback callback = {});

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
};

}  // namespace rt
