#include "platform/PurchaseText.h"

#include <algorithm>

namespace inapp {

PurchaseFields parsePurchaseFields(std::string_view text) {
    PurchaseFields fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, end - start);
        const size_t colon = entry.find(':');
        std::string name(entry.substr(0, colon));
        std::string value(colon == std::string_view::npos ? std::string_view{}
                                                          : entry.substr(colon + 1));
        std::replace(value.begin(), value.end(), '\x01', ',');
        if (!name.empty()) fields[std::move(name)] = std::move(value);
        start = end + 1;
    }
    return fields;
}

std::string purchaseFieldsToText(const PurchaseFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += ',';
        text += name;
        text += ':';
        text += value;
    }
    return text;
}

}  // namespace inapp
