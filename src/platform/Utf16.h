#pragma once

#include <string>
#include <string_view>

namespace platform {

// Java strings are UTF-16; the game's texts are UTF-8. JNI's own "UTF"
// functions use a modified encoding that differs for characters outside
// the BMP and for NUL, so conversions go through UTF-16 instead.
// Malformed input never fails: each bad sequence becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace platform
