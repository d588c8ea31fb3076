#include "engine/Notation.h"

#include "engine/Static.h"

using namespace CCStatic;

namespace {

// The board square of an ICCS square, or -1.
int iccsSquare(char file, char rank) {
    if (file >= 'A' && file <= 'I') file = static_cast<char>(file - 'A' + 'a');
    if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return -1;
    return COORD_XY(FILE_LEFT + (file - 'a'), RANK_BOTTOM - (rank - '0'));
}

}  // namespace

uint16_t iccsToMove(std::string_view text) {
    if (text.size() != 4) return 0;
    const int src = iccsSquare(text[0], text[1]);
    const int dst = iccsSquare(text[2], text[3]);
    if (src < 0 || dst < 0) return 0;
    return MOVE(src, dst);
}

std::string moveToIccs(uint16_t move) {
    std::string text(4, ' ');
    const int src = SRC(move);
    const int dst = DST(move);
    text[0] = static_cast<char>('a' + FILE_X(src) - FILE_LEFT);
    text[1] = static_cast<char>('0' + RANK_BOTTOM - RANK_Y(src));
    text[2] = static_cast<char>('a' + FILE_X(dst) - FILE_LEFT);
    text[3] = static_cast<char>('0' + RANK_BOTTOM - RANK_Y(dst));
    return text;
}
