#pragma once

#include <functional>
#include <string>

namespace pugi {
class xml_node;
}

// The one file all three shops read their offers from. Every child of the
// document's first element is one product; each shop takes its own
// attributes from it.
constexpr const char* kProductFile = "ini/shop/default_chess_params.xml";

// Calls `each` with the name and the element of every product of `file` (a
// resource name), in document order. A missing or unreadable file gives a
// log line and no call.
void forEachProduct(
    const std::string& file,
    const std::function<void(const std::string& name, const pugi::xml_node&)>& each);
