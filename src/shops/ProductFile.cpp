#include "shops/ProductFile.h"

#include <pugixml.hpp>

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
