#pragma once

#include "runtime/Node.h"

// True when `node` and all its ancestors are visible and `point` (in the
// parent's space) lies strictly inside the node's bounding box. `depth` is
// accepted for callers that pass one; it does not change the answer.
bool checkPointInNode(const rt::Node* node, rt::Vec2 point, int depth = 0);
