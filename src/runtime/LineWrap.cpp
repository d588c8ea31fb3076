#include "runtime/LineWrap.h"

namespace rt {

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation that must not start a line.
bool isClosingMark(char32_t c) {
    return std::u32string_view(U"，。、；：？！）》」』】,.;:?!)").find(c) !=
           std::u32string_view::npos;
}

// Where a line of `rest` that may hold `fit` characters ends: the last
// blank or CJK boundary within them, else (one long word) at `fit`.
size_t breakPoint(std::u32string_view rest, size_t fit) {
    for (size_t i = fit; i > 0; --i) {
        const char32_t before = rest[i - 1], after = rest[i];
        if (after == U' ' || before == U' ' ||
            ((isCjk(before) || isCjk(after)) && !isClosingMark(after)))
            return i;
    }
    return fit;
}

void wrapParagraph(std::u32string_view rest, float width, const LineMeasure& measure,
                   std::vector<std::u32string>& lines) {
    while (width > 0 && !rest.empty()) {
        const size_t fit = fittingLength(rest, width, measure);
        if (fit == rest.size()) break;
        const size_t cut = breakPoint(rest, fit);
        std::u32string_view line = rest.substr(0, cut);
        while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
        lines.emplace_back(line);
        size_t next = cut;
        while (next < rest.size() && rest[next] == U' ') ++next;
        rest.remove_prefix(next);
    }
    lines.emplace_back(rest);
}

}  // namespace

size_t fittingLength(std::u32string_view text, float width, const LineMeasure& measure) {
    // Double the piece until it is too wide, then halve the gap between the
    // longest that fits and the shortest that does not.
    size_t fits = 1, tooWide = 0;
    for (size_t probe = 2;; probe *= 2) {
        if (probe >= text.size()) {
            if (measure(text) <= width) return text.size();
            tooWide = text.size();
            break;
        }
        if (measure(text.substr(0, probe)) > width) {
            tooWide = probe;
            break;
        }
        fits = probe;
    }
    while (tooWide - fits > 1) {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (measure(text.substr(0, middle)) <= width) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return fits;
}

std::vector<std::u32string> wrapLines(std::u32string_view text, float width,
                                      const LineMeasure& measure) {
    std::u32string plain(text);
    std::erase(plain, U'\r');  // texts written on Windows end lines with CR LF
    std::vector<std::u32string> lines;
    std::u32string_view rest = plain;
    for (;;) {
        const size_t end = rest.find(U'\n');
        wrapParagraph(rest.substr(0, end), width, measure, lines);
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace rt
