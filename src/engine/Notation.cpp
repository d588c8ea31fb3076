#include "engine/Notation.h"

#include "engine/Static.h"

using namespace CCStatic;

namespace {

// The board square of ICCS square text, or -1.
int boardSquare(std::string_view text) {
    const auto square = readIccsSquare(text);
    if (!square) return -1;
    return COORD_XY(FILE_LEFT + square->file, RANK_BOTTOM - square->rank);
}

}  // namespace

std::optional<IccsSquare> readIccsSquare(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    char file = text[0];
    const char rank = text[1];
    if (file >= 'A' && file <= 'I') file = static_cast<char>(file - 'A' + 'a');
    if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return std::nullopt;
    return IccsSquare{file - 'a', rank - '0'};
}

uint16_t iccsToMove(std::string_view text) {
    if (text.size() != 4) return 0;
    const int src = boardSquare(text.substr(0, 2));
    const int dst = boardSquare(text.substr(2, 2));
    if (src < 0 || dst < 0) return 0;
    return MOVE(src, dst);
}

std::string squareToIccs(int square) {
    return {static_cast<char>('a' + FILE_X(square) - FILE_LEFT),
            static_cast<char>('0' + RANK_BOTTOM - RANK_Y(square))};
}

std::string moveToIccs(uint16_t move) {
    return squareToIccs(SRC(move)) + squareToIccs(DST(move));
}
