#pragma once

#include <initializer_list>

#include "runtime/EventListener.h"
#include "runtime/Layer.h"
#include "runtime/MenuItem.h"

namespace rt {

// A layer of MenuItems that tracks one touch at a time: the enabled, visible
// item under a new touch is selected (and the touch swallowed); moving off
// it unselects it and onto another selects that one; lifting over the
// selected item activates it. Items drawn on top are hit first.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);

    bool isEnabled() const { return enabled_; }
    // A disabled menu claims no touches; a touch in progress is dropped.
    void setEnabled(bool enabled);

    // The item the touch is over, or null (for tests and custom menus).
    MenuItem* itemAt(Vec2 worldPoint);
    MenuItem* selectedItem() const { return selected_.get(); }

protected:
    Menu();

private:
    bool onTouchBegan(Touch& touch);
    void onTouchMoved(Touch& touch);
    void onTouchEnded(Touch& touch);
    void onTouchCancelled(Touch& touch);
    bool shownOnScreen() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selected_;
    bool enabled_ = true;
};

}  // namespace rt
