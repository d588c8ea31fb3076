#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "runtime/Action.h"
#include "runtime/Node.h"
#include "ui/EventBase.h"
#include "ui/IntrusivePtr.h"
#include "ui/ParamCollection.h"

namespace pugi {
class xml_node;
}

// What a button calls when it is activated; the argument is the button.
using ButtonCallback = std::function<void(rt::Ref* sender)>;

// The events declared under one name, run in list order.
class EventsList : public std::list<IntrusivePtr<EventBase>> {
public:
    void execute(class NodeExt* context) const;
};

// What a layout may hang on a node beside its engine base: named events,
// named actions (templates that are copied when run) and parameters.
class NodeExt {
public:
    virtual rt::Node* as_node_pointer() = 0;
    // The callback a screen binds to a button's description; empty when the
    // description means nothing here.
    virtual ButtonCallback get_callback_by_description(const std::string& description);
    virtual ~NodeExt();
    virtual bool init() { return true; }
    // Loads folder/file, folder/ being left out when empty.
    virtual void load(const std::string& folder, const std::string& file);
    virtual void load(const std::string& path);
    virtual void load(const pugi::xml_node& root);
    // Hooks for properties the loader does not know; false when not taken.
    virtual bool setProperty(int number, const std::string& value);
    virtual bool setProperty(const std::string& name, const std::string& value);
    // Hook for child elements the loader does not know; false when not taken.
    virtual bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element);

    // False, doing nothing, when no event of that name is declared.
    bool runEvent(const std::string& name);
    IntrusivePtr<rt::Action> getAction(const std::string& name) const;
    ParamCollection& getParamCollection() { return params_; }
    const ParamCollection& getParamCollection() const { return params_; }
    rt::Node* getChildByPath(const std::string& path);
    rt::Node* getChildByPath(const std::list<int>& tags);

    void loadActions(const pugi::xml_node& element);
    void loadEvents(const pugi::xml_node& element);
    void loadParams(const pugi::xml_node& element);

private:
    std::map<std::string, EventsList> events_;
    std::map<std::string, IntrusivePtr<rt::Action>> actions_;
    ParamCollection params_;
};

// A plain node carrying the extension.
class NodeExt_ : public rt::Node, public NodeExt {
public:
    static NodeExt_* create();
    rt::Node* as_node_pointer() override { return this; }
};

// The extension of `node`, or null when its class has none.
inline NodeExt* nodeExtOf(rt::Node* node) {
    return dynamic_cast<NodeExt*>(node);
}
