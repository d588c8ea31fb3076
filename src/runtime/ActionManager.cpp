#include "runtime/ActionManager.h"

#include <algorithm>

namespace rt {

ActionManager& actionManager() {
    // Never destroyed, like the scheduler: nodes may still call it at exit.
    static ActionManager* instance = new ActionManager;
    return *instance;
}

// Entries are walked by index while actions stop and step (which can add
// and remove actions); the vector is compacted when the outermost walk ends.
class ActionManager::Walk {
public:
    explicit Walk(ActionManager& manager) : manager_(manager) { ++manager_.walkDepth_; }
    ~Walk() {
        if (--manager_.walkDepth_ == 0)
            std::erase_if(manager_.entries_, [](const Entry& e) { return e.removed; });
    }

private:
    ActionManager& manager_;
};

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& entry : entries_)
        if (!entry.removed && entry.action.get() == action) return;
    if (paused) pausedTargets_.insert(target);
    entries_.push_back({action, target});
    action->startWithTarget(target);
}

void ActionManager::remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    // Keep both alive through stop(): it may release the last reference.
    RefPtr<Action> action = entry.action;
    RefPtr<Node> target = entry.target;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    Walk walk(*this);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].action.get() == action) return remove(entries_[i]);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].target.get() == target) remove(entries_[i]);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.removed && entry.target.get() == target && entry.action->tag() == tag)
            return remove(entry);
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Walk walk(*this);
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.removed && entry.target.get() == target && entry.action->tag() == tag)
            remove(entry);
    }
}

void ActionManager::removeAllActions() {
    Walk walk(*this);
    for (size_t i = 0; i < entries_.size(); ++i) remove(entries_[i]);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_)
        if (!entry.removed && entry.target.get() == target && entry.action->tag() == tag)
            return entry.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.target.get() == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(const Node* target) {
    pausedTargets_.erase(target);
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [this](const Entry& entry) {
        return !entry.removed && !pausedTargets_.contains(entry.target.get());
    });
}

void ActionManager::update(float dt) {
    Walk walk(*this);
    // Actions added while stepping start with the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || pausedTargets_.contains(entries_[i].target.get())) continue;
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have added entries (moving the vector) or removed this one.
        if (!entries_[i].removed && action->isDone()) remove(entries_[i]);
    }
}

}  // namespace rt
