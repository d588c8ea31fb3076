#pragma once

#include <cstdint>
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

// Far more than any offer holds; a cost or grant past it is a typing error.
constexpr int32_t kMaxProductAmount = 1000000;

// Reads the amounts (costs, grants) of one product. Each must be a whole
// number from 0 to kMaxProductAmount, or missing (0); any other text is
// logged with the product's name and makes the product invalid, so that a
// shop leaves it out rather than sell it at a wrong price.
class ProductAmounts {
public:
    explicit ProductAmounts(const pugi::xml_node& product);
    int32_t operator()(const char* attribute);
    bool valid() const { return valid_; }

private:
    const pugi::xml_node& product_;
    bool valid_ = true;
};
