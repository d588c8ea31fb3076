#pragma once

// The pieces of the one-line texts the profile keeps games in (the game in
// progress, the library's entries): fields split at a separator, whole
// numbers, and move lists as blank-separated ICCS.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string_view> entryFields(std::string_view text, char separator);

template <typename Number>
bool readEntryNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "h2e2 h9g7", "" for no moves.
std::string iccsListText(const std::vector<uint16_t>& moves);
// The moves of such a text; nothing, with the word in `bad`, when a word is
// not an ICCS move.
std::optional<std::vector<uint16_t>> readIccsList(std::string_view text, std::string& bad);
