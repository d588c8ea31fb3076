#pragma once

#include <string>
#include <string_view>

// A language pack's text with a field such as "{count}" filled in; a text
// without the field (a pack that words it otherwise) stays as it is.
void fillField(std::string& text, std::string_view field, std::string_view value);
