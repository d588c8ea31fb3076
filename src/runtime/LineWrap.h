#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The width of a piece of one line of text, in points.
using LineMeasure = std::function<float(std::u32string_view)>;

// Splits `text` into lines no wider than `width` (when positive): at line
// breaks, at blanks, and between CJK characters, where a closing mark stays
// with the character before it; a word wider than the line is cut where it
// overflows. Each line measures only pieces of at most twice its own length,
// so a long paragraph costs time in proportion to its length, not its square.
std::vector<std::u32string> wrapLines(std::u32string_view text, float width,
                                      const LineMeasure& measure);

// The length of the longest start of `text` no wider than `width`, at least
// one character (a line holds one even when it is wider).
size_t fittingLength(std::u32string_view text, float width, const LineMeasure& measure);

}  // namespace rt
