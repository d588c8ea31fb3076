#pragma once

#include <string>
#include <vector>

#include "runtime/EventListener.h"
#include "runtime/Layer.h"
#include "runtime/Touch.h"
#include "ui/Scissor.h"
#include "ui/mlMenuItem.h"

// A menu that lays its buttons out on a grid, may clip them to a rectangle
// and may be dragged, snapping to the grid when released.
class ScrollMenu : public Scissor<rt::Layer> {
public:
    static ScrollMenu* create();
    bool init();

    virtual int getAlignedColums() const { return columns_; }
    virtual void setAlignedColums(int columns) { columns_ = columns; }
    virtual bool getAllowScrollByX() const { return allowX_; }
    virtual void setAllowScrollByX(bool on) { allowX_ = on; }
    virtual bool getAllowScrollByY() const { return allowY_; }
    virtual void setAllowScrollByY(bool on) { allowY_ = on; }
    virtual rt::Size getGrisSize() const { return gridSize_; }
    virtual void setGrisSize(rt::Size size) { gridSize_ = size; }
    virtual rt::Vec2 getAlignedStartPosition() const { return startPosition_; }
    virtual void setAlignedStartPosition(rt::Vec2 position) { startPosition_ = position; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool on) { setTouchEnabled(on); }
    bool isEnabled() const { return touchEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    // Clips to `rect`; its size is also the size of the clipped content.
    void setScissorArea(const rt::Rect& rect);

    void addItem(mlMenuItem* item);
    mlMenuItem* push(const std::string& normal, const std::string& selected,
                     const std::string& disabled, const std::string& font, const std::string& text,
                     const ButtonCallback& callback);
    mlMenuItem* push(const std::string& normal, const std::string& selected,
                     const std::string& font, const std::string& text,
                     const ButtonCallback& callback);
    mlMenuItem* push(const std::string& normal, const std::string& selected,
                     const ButtonCallback& callback);
    mlMenuItem* push(const std::string& image, const ButtonCallback& callback);
    size_t getItemsCount() const { return items_.size(); }
    mlMenuItem* getItem(size_t index) const;
    mlMenuItem* getItemByName(const std::string& name) const;
    void removeAllItems();

    void align(int columns);
    void select(mlMenuItem* item);
    void unselect(mlMenuItem* item);
    void activate(mlMenuItem* item);
    mlMenuItem* getItemForTouch(const rt::Touch& touch) const;

    bool onTouchBegan(rt::Touch& touch);
    void onTouchMoved(rt::Touch& touch);
    void onTouchEnded(rt::Touch& touch);
    void onTouchCancelled(rt::Touch& touch);

    void scrollBegan();
    void scrollMoved(const rt::Touch& touch);
    void scrollEnded();
    void scrollCanceled() { scrollEnded(); }
    rt::Vec2 fitPosition(rt::Vec2 offset) const;
    rt::Vec2 fitPositionByGrid(rt::Vec2 offset) const;
    rt::Vec2 scrollOffset() const { return offset_; }

    // The "items" and "children_nonscissor" elements of a layout.
    void loadItems(const pugi::xml_node& element);
    void loadChildrenNotScissor(const pugi::xml_node& element);

private:
    ScrollMenu() = default;
    bool shownOnScreen() const;
    void moveContent(rt::Vec2 delta);

    bool touchEnabled_ = false;
    bool scrollEnabled_ = false;
    IntrusivePtr<mlMenuItem> selectedItem_;
    IntrusivePtr<mlMenuItem> touchedItem_;
    std::vector<IntrusivePtr<mlMenuItem>> items_;
    bool scrolling_ = false;
    rt::Vec2 offset_;
    int columns_ = 99999;
    bool allowX_ = true;
    bool allowY_ = true;
    rt::Size gridSize_;
    rt::Vec2 startPosition_;
    IntrusivePtr<rt::EventListenerTouchOneByOne> listener_;
};
