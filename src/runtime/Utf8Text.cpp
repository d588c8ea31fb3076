#include "runtime/Utf8Text.h"

namespace rt {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The bytes of the well-formed sequence `text` starts with; as a negative
// number, those of the longest start of one (at least one byte) when it is
// ill-formed, which one U+FFFD replaces.
int sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below
        if (lead == 0xED) high = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF above
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (size_t(k) >= text.size()) return -k;
        const auto next = static_cast<unsigned char>(text[size_t(k)]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return -k;
    }
    return length;
}

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const int length = sequenceLength(text);
        if (length > 0) {
            out.append(text.substr(0, size_t(length)));
        } else {
            out.append(kReplacement);
        }
        text.remove_prefix(size_t(length > 0 ? length : -length));
    }
    return out;
}

std::string shortenedUtf8(std::string_view text, size_t limit) {
    if (limit == 0) return {};
    size_t characters = 0, cut = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        // The last character's place, which the ellipsis takes in a longer text.
        if (++characters == limit) cut = i;
        if (characters > limit) return std::string(text.substr(0, cut)).append(kEllipsis);
    }
    return std::string(text);
}

}  // namespace rt
