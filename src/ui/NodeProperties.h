#pragma once

#include <string>

#include "runtime/Node.h"

namespace pugi {
class xml_node;
}

enum class PropertyResult {
    taken,
    notApplicable,  // a known property this kind of node does not have
    unknown,        // no property has this number
};

// Sets a layout property (by number, value already macro-substituted) by the
// node's kind.
PropertyResult setNodeProperty(rt::Node* node, int number, const std::string& value);

// Adds a child a layout built; menus that clip their content take it there.
void addLayoutChild(rt::Node* parent, rt::Node* child, int localZOrder);

// The "items" and "children_nonscissor" elements of a scroll menu; ignored on
// other nodes.
void loadMenuEntity(rt::Node* node, const std::string& tag, const pugi::xml_node& element);
