#include "ui/PackFields.h"

void fillField(std::string& text, std::string_view field, std::string_view value) {
    if (const size_t at = text.find(field); at != std::string::npos)
        text.replace(at, field.size(), value);
}
