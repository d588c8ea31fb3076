#pragma once

#include "runtime/Node.h"

namespace rt {

// A full-screen group of nodes inside a scene: a screen, a dialog, a shop.
// Like a scene it is placed by its bottom left corner and scales and turns
// around its centre.
class Layer : public Node {
public:
    static Layer* create() { return new Layer; }
    Layer();
};

}  // namespace rt
