#pragma once

// ICCS move text: files a-i from red's left, ranks 0-9 counted from red's
// side, source then destination ("h2e2" is red's cannon to the centre file).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct IccsSquare {
    int file;  // 0-8, a-i
    int rank;  // 0-9
};
// Nothing when the text is not one ICCS square; the file letter may be a
// capital.
std::optional<IccsSquare> readIccsSquare(std::string_view text);

// 0 when the text is not four characters of two ICCS squares.
uint16_t iccsToMove(std::string_view text);
std::string moveToIccs(uint16_t move);
// "e0" for a board square.
std::string squareToIccs(int square);
