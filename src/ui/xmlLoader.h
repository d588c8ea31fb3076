#pragma once

#include <string>

#include "runtime/Action.h"
#include "runtime/Node.h"
#include "ui/IntrusivePtr.h"
#include "ui/Macros.h"
#include "ui/NodeExt.h"
#include "ui/ParamCollection.h"

namespace pugi {
class xml_node;
}
class EventBase;

// Builds and styles node trees from XML layouts. Bad input (a missing file,
// an unknown tag, type or property, a malformed value) is skipped, with a
// log line where the layout author needs one, and never stops the load.
namespace xmlLoader {

// Applies the root element of the file to `node`.
void load(rt::Node* node, const std::string& path);
// Applies one element: its template, its attributes as properties, then its
// children, events, actions and parameters.
void load(rt::Node* node, const pugi::xml_node& element);

// A new node of the element's type (or from its template), styled by it.
IntrusivePtr<rt::Node> load_node(const pugi::xml_node& element);
// The node the file's root element describes, with `extra` macros defined
// while it loads.
IntrusivePtr<rt::Node> load_node(const std::string& path, const macros::Map& extra);
// The node a "node" element stands for under `parent`: from its template,
// else the node at its path, else the child of its name, else a new node of
// its type. Null when none of them gives one.
IntrusivePtr<rt::Node> getorbuild_node(rt::Node* parent, const pugi::xml_node& element);

// True when a handler took the property.
bool setProperty(rt::Node* node, const std::string& name, const std::string& value);
bool setProperty(rt::Node* node, int number, const std::string& value);

IntrusivePtr<rt::Action> load_action(const std::string& description);
IntrusivePtr<rt::Action> load_action(const pugi::xml_node& element);
IntrusivePtr<EventBase> load_event(const pugi::xml_node& element);

void load_paramcollection(ParamCollection& collection, const pugi::xml_node& element);
void load_paramcollection(ParamCollection& collection, const std::string& path);

// The extensions whose layouts are loading, outermost first; buttons resolve
// their callbacks against them, innermost first.
void bookDirectory(NodeExt* ext);
void unbookDirectory(NodeExt* ext);
ButtonCallback callbackByDescription(const std::string& description);

}  // namespace xmlLoader
