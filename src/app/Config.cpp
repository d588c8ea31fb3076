#include "app/Config.h"

#include <pugixml.hpp>

#include "runtime/Files.h"
#include "runtime/Log.h"

namespace {

void readEntries(ParamCollection& values, const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        values.set(child.name(), child.child_value());
    }
}

}  // namespace

void Config::onCreate() {
    load("ini/config.xml");
}

std::string Config::get(const std::string& key) const {
    return values_.get(key);
}

void Config::setDefaultValue(const std::string& key, const std::string& value) {
    values_.set(key, value, false);
}

void Config::load(const std::string& path) {
    const std::string fullPath = rt::files().fullPathFor(path);
    if (fullPath.empty()) {
        rt::log("%s: no such file; the configuration keeps its defaults", path.c_str());
        return;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(fullPath.c_str());
    if (!parsed) {
        rt::log("%s: %s at offset %td; the configuration keeps its defaults", path.c_str(),
                parsed.description(), parsed.offset);
        return;
    }
    const pugi::xml_node root = document.document_element();
    readEntries(values_, root);
    readEntries(values_, root.child("platforms").child(kConfigPlatform));
}
