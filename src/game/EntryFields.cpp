#include "game/EntryFields.h"

#include "engine/Notation.h"

std::vector<std::string_view> entryFields(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string iccsListText(const std::vector<uint16_t>& moves) {
    std::string text;
    for (uint16_t move : moves) text += (text.empty() ? "" : " ") + moveToIccs(move);
    return text;
}

std::optional<std::vector<uint16_t>> readIccsList(std::string_view text, std::string& bad) {
    std::vector<uint16_t> moves;
    if (text.empty()) return moves;
    for (std::string_view iccs : entryFields(text, ' ')) {
        const uint16_t move = iccsToMove(iccs);
        if (move == 0) {
            bad = iccs;
            return std::nullopt;
        }
        moves.push_back(move);
    }
    return moves;
}
