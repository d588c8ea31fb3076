#pragma once

#include <map>
#include <string>

// A shop's offers by key, filled from the product file by the shop's own
// table (which knows the fields of its products).
template <class Product>
class ProductTable {
public:
    // The offer under `key`, or null.
    const Product* find(const std::string& key) const {
        const auto found = products_.find(key);
        return found == products_.end() ? nullptr : &found->second;
    }
    const std::map<std::string, Product>& products() const { return products_; }

protected:
    std::map<std::string, Product> products_;
};
