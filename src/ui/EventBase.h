#pragma once

#include <list>
#include <string>

#include "runtime/Ref.h"
#include "ui/IntrusivePtr.h"

namespace pugi {
class xml_node;
}
namespace rt {
class Node;
}
class NodeExt;

// A small command a layout declares under an event name ("appearance",
// "activated" ...): run or stop an animation, set a property, play a sound,
// attach a node, run another event. It acts on a target found from the
// context's node by "targettags" or "target", else on that node itself.
class EventBase : public rt::Ref {
public:
    // The event class of a layout tag, or null.
    static IntrusivePtr<EventBase> create(const std::string& tag);

    ~EventBase() override = default;
    virtual void execute(NodeExt* context) = 0;
    virtual void setParam(const std::string& name, const std::string& value);
    virtual std::string getParam(const std::string& name) const = 0;
    virtual void loadXmlEntity(const std::string& tag, const pugi::xml_node& element);

    rt::Node* getTarget(NodeExt* context) const;
    const std::list<int>& getTagsToTarget() const { return targetTags_; }
    void setTagsToTarget(std::list<int> tags) { targetTags_ = std::move(tags); }
    const std::string& getPathToTarget() const { return targetPath_; }
    void setPathToTarget(std::string path) { targetPath_ = std::move(path); }

protected:
    EventBase() = default;
    std::string baseParam(const std::string& name) const;

private:
    std::list<int> targetTags_;
    std::string targetPath_;
};
