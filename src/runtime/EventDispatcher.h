#pragma once

#include <map>
#include <vector>

#include "runtime/EventListener.h"
#include "runtime/Geometry.h"
#include "runtime/Touch.h"

namespace rt {

class Node;

// Hands touches and keys to listeners, on the main thread. Listeners bound
// to nodes are asked in the order the eye sees them: the node drawn on top
// first (global z-order, then drawing order). Fixed-priority listeners come
// before them when their priority is negative and after them otherwise,
// lowest priority first.
//
// Handlers may add and remove listeners and nodes: a listener added during a
// dispatch hears from the next event on; one removed hears nothing more.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher takes a reference. A listener is registered once.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForTarget(const Node* node);
    void removeAllListeners();

    // Called by the backends: a touch in design points, and key changes.
    void dispatchTouch(TouchPhase phase, Vec2 designPoint, int id);
    void dispatchKey(int keyCode, bool pressed);

    bool isEnabled() const { return enabled_; }
    // While disabled, input is dropped (touches in progress are cancelled).
    void setEnabled(bool enabled);

private:
    void add(EventListener* listener);
    template <class L>
    std::vector<RefPtr<L>> ordered() const;
    bool hears(const EventListener& listener) const;
    void began(Touch& touch);
    void followUp(TouchPhase phase, Touch& touch);

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, Touch> touches_;
    bool enabled_ = true;
};

// The process-wide dispatcher the backends feed.
EventDispatcher& eventDispatcher();

}  // namespace rt
