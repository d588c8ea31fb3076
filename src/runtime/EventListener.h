#pragma once

#include <functional>
#include <unordered_set>

#include "runtime/Ref.h"
#include "runtime/Touch.h"

namespace rt {

class Node;

// The back key of the device (Esc or Backspace on a desktop).
constexpr int kKeyBack = 6;

// Receives input from the event dispatcher. A listener bound to a node
// (scene-graph priority) hears nothing while that node is off the stage or
// paused; one with a fixed priority always hears.
class EventListener : public Ref {
public:
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    Node* node() const { return node_; }
    int fixedPriority() const { return fixedPriority_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

// Touches one at a time. A listener whose onTouchBegan returns true claims
// the touch and hears its moves and its end; with swallowing on, listeners
// below it hear nothing of that touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() { return new EventListenerTouchOneByOne; }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    bool isSwallowTouches() const { return swallow_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
    std::unordered_set<int> claimed_;
};

// Key presses and releases by key code (kKeyBack for the back key).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create() { return new EventListenerKeyboard; }

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

}  // namespace rt
