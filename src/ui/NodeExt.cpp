#include "ui/NodeExt.h"

#include <pugixml.hpp>

#include "runtime/Action.h"
#include "ui/EventBase.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"
#include "ui/XmlFile.h"
#include "ui/xmlLoader.h"

void EventsList::execute(NodeExt* context) const {
    // A copy: an event may change the lists of its context while it runs.
    const std::list<IntrusivePtr<EventBase>> events(begin(), end());
    for (const IntrusivePtr<EventBase>& event : events) event->execute(context);
}

NodeExt::~NodeExt() = default;

ButtonCallback NodeExt::get_callback_by_description(const std::string&) {
    return {};
}

void NodeExt::load(const std::string& folder, const std::string& file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    load(path + file);
}

void NodeExt::load(const std::string& path) {
    if (path.empty()) return;
    pugi::xml_document doc;
    if (!readXmlFile(doc, path, "layout", "the screen stays empty there")) return;
    load(doc.document_element());
}

void NodeExt::load(const pugi::xml_node& root) {
    xmlLoader::bookDirectory(this);
    xmlLoader::load(as_node_pointer(), root);
    xmlLoader::unbookDirectory(this);
}

bool NodeExt::setProperty(int, const std::string&) {
    return false;
}

bool NodeExt::setProperty(const std::string&, const std::string&) {
    return false;
}

bool NodeExt::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "paramcollection") return false;
    loadParams(element);
    return true;
}

bool NodeExt::runEvent(const std::string& name) {
    const auto it = events_.find(name);
    if (it == events_.end()) return false;
    const EventsList events = it->second;  // the list may be reloaded while it runs
    events.execute(this);
    return true;
}

IntrusivePtr<rt::Action> NodeExt::getAction(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? IntrusivePtr<rt::Action>() : it->second;
}

rt::Node* NodeExt::getChildByPath(const std::string& path) {
    rt::Node* node = as_node_pointer();
    return node ? getNodeByPath(node, path) : nullptr;
}

rt::Node* NodeExt::getChildByPath(const std::list<int>& tags) {
    rt::Node* node = as_node_pointer();
    return node ? getNodeByTagsPath(node, tags) : nullptr;
}

void NodeExt::loadActions(const pugi::xml_node& element) {
    for (const pugi::xml_node& entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        actions_[entry.attribute("name").as_string()] = xmlLoader::load_action(entry);
    }
}

void NodeExt::loadEvents(const pugi::xml_node& element) {
    for (const pugi::xml_node& list : element.children()) {
        if (list.type() != pugi::node_element) continue;
        EventsList& events = events_[xmlLoader::macros::parse(list.attribute("name").as_string())];
        for (const pugi::xml_node& entry : list.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (IntrusivePtr<EventBase> event = xmlLoader::load_event(entry))
                events.push_back(event);
        }
    }
}

void NodeExt::loadParams(const pugi::xml_node& element) {
    xmlLoader::load_paramcollection(params_, element);
}

NodeExt_* NodeExt_::create() {
    auto* node = new NodeExt_;
    node->init();
    return node;
}
