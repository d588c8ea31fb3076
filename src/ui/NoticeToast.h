#pragma once

#include <string>

// A toast over the running scene with the texts of two language keys. False
// when no scene with a layer stack is running yet.
bool showNotice(const std::string& titleKey, const std::string& messageKey);
