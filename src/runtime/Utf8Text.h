#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// `text` with each ill-formed UTF-8 piece (a stray or cut sequence, an
// overlong form, a surrogate, a value past U+10FFFF) replaced by U+FFFD, as
// strict readers of JSON and XML require.
std::string validUtf8(std::string_view text);

// At most `limit` characters of the UTF-8 `text`: a longer text is cut on a
// character boundary and ends with "…", which counts in the limit. In
// ill-formed text the cut still comes before a byte that continues no
// sequence, so no well-formed character is split.
std::string shortenedUtf8(std::string_view text, size_t limit);

}  // namespace rt
