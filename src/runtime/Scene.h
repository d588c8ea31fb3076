#pragma once

#include "runtime/Node.h"

namespace rt {

// The root of what the director shows. It covers the design area: its
// position is its bottom left corner, and it scales and turns around its
// centre.
class Scene : public Node {
public:
    static Scene* create() { return new Scene; }
    Scene();
};

}  // namespace rt
