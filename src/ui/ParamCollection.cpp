#include "ui/ParamCollection.h"

#include <algorithm>

#include "ui/Macros.h"

namespace {
constexpr char kEscapedComma = '\x01';
}

ParamCollection::ParamCollection(const std::string& text) {
    parse(text);
}

void ParamCollection::parse(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find(',', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string entry = text.substr(start, stop - start);
        start = stop + 1;

        const size_t colon = entry.find(':');
        const std::string name = entry.substr(0, colon);
        if (name.empty()) continue;
        std::string value = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        std::replace(value.begin(), value.end(), kEscapedComma, ',');
        (*this)[name] = xmlLoader::macros::parse(value);
    }
}

void ParamCollection::set(const std::string& name, const std::string& value, bool replace) {
    const auto it = find(name);
    if (it == end()) {
        emplace(name, xmlLoader::macros::parse(value));
    } else if (replace) {
        it->second = xmlLoader::macros::parse(value);
    }
}

std::string ParamCollection::get(const std::string& name, const std::string& fallback) const {
    const auto it = find(name);
    return it == end() ? fallback : it->second;
}
