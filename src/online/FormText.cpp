#include "online/FormText.h"

#include <algorithm>

std::string percentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '*';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

namespace {

template <class ValueOf>
std::string join(const FormFields& fields, ValueOf valueOf) {
    std::string text;
    for (const auto& field : fields) {
        if (!text.empty()) text += '&';
        text += field.first;
        text += '=';
        text += valueOf(field);
    }
    return text;
}

}  // namespace

std::string formText(const FormFields& fields) {
    return join(fields, [](const auto& field) { return percentEncoded(field.second); });
}

std::string maskedFormText(const FormFields& fields,
                           const std::vector<std::string_view>& secretNames) {
    return join(fields, [&](const auto& field) {
        const bool secret =
            std::find(secretNames.begin(), secretNames.end(), field.first) != secretNames.end();
        return secret ? std::string("***") : percentEncoded(field.second);
    });
}
