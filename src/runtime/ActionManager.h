#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "runtime/Action.h"
#include "runtime/Node.h"

namespace rt {

// Runs the actions of every node, advanced once a frame by the director. It
// holds a reference to each running action and to its target, so a node with
// running actions lives on until they end or are stopped. Actions may stop
// any action, themselves included, while they run.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. An action object runs on one target at a
    // time: adding one that is already running does nothing.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // The first running action of the target with that tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const { return pausedTargets_.contains(target); }
    // Forgets the target's paused state (when the node goes away).
    void forgetTarget(const Node* target) { pausedTargets_.erase(target); }

    void update(float dt);
    // Whether an action of an unpaused target is running.
    bool hasRunningActions() const;

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool removed = false;
    };
    class Walk;
    void remove(Entry& entry);

    std::vector<Entry> entries_;
    std::unordered_set<const Node*> pausedTargets_;
    int walkDepth_ = 0;
};

// The process-wide action manager the director advances.
ActionManager& actionManager();

}  // namespace rt
