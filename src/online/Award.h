#pragma once

#include "runtime/Ref.h"

namespace pugi {
class xml_node;
}

// A prize a layout may list under "awards"; kinds are built by the class
// factory from the element's "type" and read their own element.
class Award : public rt::Ref {
public:
    virtual void load(const pugi::xml_node& element) = 0;
};
