#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "shops/ProductFile.h"
#include "shops/ShopSupport.h"
#include "ui/Singlton.h"

// How a shop keys its offers: by the product's name alone, or by the
// configured store prefix ("inappPackage") and the name.
enum class ProductKey { Name, StorePrefixed };

// A shop's offers by key: one process-wide table a shop, filled from the
// product file on first use. `P::read` takes a product's own attributes
// from its element, or nothing for a product whose amounts are invalid
// (left out); a key met again overwrites the earlier entry.
template <class P, ProductKey keying>
class ProductTable : public Singlton<ProductTable<P, keying>> {
public:
    using Product = P;

    void onCreate() override {
        load(kProductFile,
             keying == ProductKey::StorePrefixed ? shops::configValue("inappPackage") : "");
    }

    // Replaces the table with the products of `file`, keyed `prefix` + name.
    void load(const std::string& file, const std::string& prefix = {}) {
        products_.clear();
        forEachProduct(file, [&](const std::string& name, const pugi::xml_node& element) {
            if (std::optional<Product> product = Product::read(element))
                products_[prefix + name] = std::move(*product);
        });
    }

    // The offer under `key`, or null.
    const Product* find(const std::string& key) const {
        const auto found = products_.find(key);
        return found == products_.end() ? nullptr : &found->second;
    }
    const std::map<std::string, Product>& products() const { return products_; }

private:
    friend class Singlton<ProductTable>;
    ProductTable() = default;

    std::map<std::string, Product> products_;
};
