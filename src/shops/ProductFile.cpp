#include "shops/ProductFile.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "runtime/Files.h"
#include "runtime/Log.h"

void forEachProduct(
    const std::string& file,
    const std::function<void(const std::string& name, const pugi::xml_node&)>& each) {
    const std::string path = rt::files().fullPathFor(file);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        rt::log("shop products: cannot read %s: %s", file.c_str(), parsed.description());
        return;
    }
    for (const pugi::xml_node& product : document.first_child().children()) {
        if (product.type() == pugi::node_element)
            each(product.attribute("name").as_string(), product);
    }
}

ProductAmounts::ProductAmounts(const pugi::xml_node& product) : product_(product) {}

int32_t ProductAmounts::operator()(const char* attribute) {
    const pugi::xml_attribute found = product_.attribute(attribute);
    if (!found) return 0;
    const std::string_view text = found.value();
    int32_t amount = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (error == std::errc() && end == text.data() + text.size() && amount >= 0 &&
        amount <= kMaxProductAmount)
        return amount;
    rt::log(
        "shop products: %s of %s is \"%s\", not a whole number from 0 to %d; the product is "
        "left out",
        attribute, product_.attribute("name").as_string(), found.value(), kMaxProductAmount);
    valid_ = false;
    return 0;
}
