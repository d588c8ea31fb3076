#include "runtime/EventDispatcher.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "runtime/Node.h"

namespace rt {

namespace {

// Numbers every node of a tree in drawing order: children of negative local
// z-order, the node, the others, then the node's parts. Unlike drawing it enters invisible
// subtrees too: a listener does not depend on its node being shown.
void numberInDrawOrder(Node& node, std::unordered_map<const Node*, size_t>& order) {
    node.sortAllChildren();
    const auto& children = node.Node::children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        numberInDrawOrder(*children[i], order);
    order.emplace(&node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(*children[i], order);
    for (Node* part : node.parts()) numberInDrawOrder(*part, order);
}

float effectiveGlobalZ(const Node* node) {
    for (; node; node = node->parent())
        if (node->globalZOrder() != 0) return node->globalZOrder();
    return 0;
}

const Node* rootOf(const Node* node) {
    while (node->parent()) node = node->parent();
    return node;
}

}  // namespace

EventDispatcher& eventDispatcher() {
    // Never destroyed: nodes unregister their listeners when they go, also at exit.
    static EventDispatcher* instance = new EventDispatcher;
    return *instance;
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimed_.clear();
    RefPtr<EventListener> keep(listener);
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForTarget(const Node* node) {
    std::vector<RefPtr<EventListener>> doomed;
    for (const auto& l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (const auto& l : doomed) {
        removeListener(l.get());
        l->node_ = nullptr;
    }
}

void EventDispatcher::removeAllListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (const auto& l : all) removeListener(l.get());
    touches_.clear();
}

bool EventDispatcher::hears(const EventListener& listener) const {
    if (!listener.registered_ || !listener.enabled_) return false;
    const Node* node = listener.node_;
    return !node || (node->isRunning() && !node->isPaused());
}

template <class L>
std::vector<RefPtr<L>> EventDispatcher::ordered() const {
    std::vector<RefPtr<L>> fixedBefore, sceneGraph, fixedAfter;
    std::unordered_map<const Node*, size_t> drawIndex;
    for (const auto& l : listeners_) {
        auto* listener = dynamic_cast<L*>(l.get());
        if (!listener) continue;
        if (const Node* node = listener->node()) {
            const Node* root = rootOf(node);
            if (!drawIndex.contains(root)) numberInDrawOrder(const_cast<Node&>(*root), drawIndex);
            sceneGraph.emplace_back(listener);
        } else {
            (listener->fixedPriority() < 0 ? fixedBefore : fixedAfter).emplace_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<L>& a, const RefPtr<L>& b) {
        return a->fixedPriority() < b->fixedPriority();
    };
    std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);
    // Top-most first; listeners of one node in the order they were added.
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                     [&](const RefPtr<L>& a, const RefPtr<L>& b) {
                         return std::make_tuple(effectiveGlobalZ(a->node()), drawIndex[a->node()]) >
                                std::make_tuple(effectiveGlobalZ(b->node()), drawIndex[b->node()]);
                     });
    std::vector<RefPtr<L>> all = std::move(fixedBefore);
    all.insert(all.end(), sceneGraph.begin(), sceneGraph.end());
    all.insert(all.end(), fixedAfter.begin(), fixedAfter.end());
    return all;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 designPoint, int id) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        // A press without the release of the previous one: that one is lost.
        if (auto old = touches_.find(id); old != touches_.end()) {
            Touch lost = old->second;
            touches_.erase(old);
            followUp(TouchPhase::Cancelled, lost);
        }
        Touch& touch = touches_.emplace(id, Touch(id, designPoint)).first->second;
        Touch copy = touch;
        began(copy);
        return;
    }
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.moveTo(designPoint);
    Touch touch = it->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);
    followUp(phase, touch);
}

void EventDispatcher::began(Touch& touch) {
    for (const auto& listener : ordered<EventListenerTouchOneByOne>()) {
        if (!hears(*listener) || !listener->onTouchBegan) continue;
        const auto handler = listener->onTouchBegan;
        if (!handler(touch) || !listener->registered_) continue;
        listener->claimed_.insert(touch.id());
        if (listener->swallow_) break;
    }
}

void EventDispatcher::followUp(TouchPhase phase, Touch& touch) {
    const bool last = phase != TouchPhase::Moved;
    for (const auto& listener : ordered<EventListenerTouchOneByOne>()) {
        if (!listener->claimed_.contains(touch.id())) continue;
        if (last) listener->claimed_.erase(touch.id());
        if (hears(*listener)) {
            const auto handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                                 : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                              : listener->onTouchCancelled;
            if (handler) handler(touch);
        }
        if (listener->swallow_) break;
    }
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    for (const auto& listener : ordered<EventListenerKeyboard>()) {
        if (!hears(*listener)) continue;
        const auto handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(keyCode);
    }
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled_ && !enabled) {
        std::map<int, Touch> inProgress;
        inProgress.swap(touches_);
        for (auto& [id, touch] : inProgress) followUp(TouchPhase::Cancelled, touch);
    }
    enabled_ = enabled;
}

}  // namespace rt
