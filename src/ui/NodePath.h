#pragma once

#include <list>
#include <string>

#include "runtime/Node.h"
#include "ui/Strech.h"

// Finds a node from `node` by a '/'-separated path: ".." the parent, "." the
// node itself, a leading '/' the scene (the running scene for a node in
// none), any other piece the direct child of that name. Null as soon as a
// step finds nothing; an empty path gives `node`.
rt::Node* getNodeByPath(rt::Node* node, const std::string& path);
// The direct child of that name; for a menu with clipped content, the
// content's children come first.
rt::Node* getChildNamed(rt::Node* node, const std::string& name);
// Follows direct children by tag, in order.
rt::Node* getNodeByTagsPath(rt::Node* node, const std::list<int>& tags);
// Scales `node` by `rule` to the rule's size (nothing for a null node or a
// zero size).
void strechNode(rt::Node* node, const Strech& rule);
// The scales `rule` gives a node of `content` size now scaled (sx, sy).
rt::Vec2 strechScales(rt::Size content, rt::Vec2 scale, const Strech& rule);
