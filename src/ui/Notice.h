#pragma once

#include <string>

// A toast over the running scene with the title and the message of those
// language keys. False when no scene with a layer stack is running yet.
bool showNotice(const std::string& titleKey, const std::string& messageKey);
