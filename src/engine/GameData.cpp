#include "engine/GameData.h"

#include <cstring>

using namespace CCStatic;

namespace {

// The pieces of one side in the starting set, by type. No position of the
// game holds more, and the fixed-size move lists rely on that bound.
constexpr int kStartingSet[7] = {1, 2, 2, 2, 2, 2, 5};

}  // namespace

void CCGameData::setupEmpty() {
    redValue = 0;
    blackValue = 0;
    side = SIDE_RED;
    distance = 0;
    historyLength = 0;
    zobristKey = 0;
    zobristLock = 0;
    std::memset(squares, 0, sizeof(squares));
    kingSquare[0] = kingSquare[1] = 0;
    kingCount[0] = kingCount[1] = 0;
    std::memset(rankBits, 0, sizeof(rankBits));
    std::memset(fileBits, 0, sizeof(fileBits));
}

bool CCGameData::fromFen(const unsigned char* fen) {
    if (fen == nullptr) return false;
    setupEmpty();
    int pieceCount[24] = {};
    int rank = RANK_TOP;
    int file = FILE_LEFT;
    const unsigned char* p = fen;
    // Step 1. The placement field, up to a blank or the '/' after the last rank.
    for (;; ++p) {
        const unsigned char c = *p;
        if (c == '\0') return true;
        if (c == ' ') {
            ++p;
            break;
        }
        if (c == '/') {
            ++rank;
            if (rank > RANK_BOTTOM) {
                ++p;
                break;
            }
            file = FILE_LEFT;
        } else if (c >= '1' && c <= '9') {
            if (file < FILE_RIGHT)
                file = file + (c - '0') < FILE_RIGHT ? file + (c - '0') : FILE_RIGHT;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (file > FILE_RIGHT) continue;
            const bool black = c >= 'a';
            const unsigned char type = FEN_CHAR_TO_PIECE(black ? c - 'a' + 'A' : c);
            if (type == 99) return false;
            const uint8_t pc = static_cast<uint8_t>(type + (black ? 16 : 8));
            if (++pieceCount[pc] > kStartingSet[type]) return false;
            addPiece(static_cast<uint8_t>(COORD_XY(file, rank)), pc);
            ++file;
        }
    }
    // Step 2. The side letter; the remaining fields are not read.
    if (*p == 'b') changeSide();
    return true;
}

void CCGameData::setupNew(const unsigned char* fen) {
    if (fen == nullptr || !fromFen(fen))
        fromFen(reinterpret_cast<const unsigned char*>(DEFAULT_FEN));
    setIrrev();
}

void CCGameData::toFen(unsigned char* buffer) const {
    unsigned char* out = buffer;
    for (int rank = RANK_TOP; rank <= RANK_BOTTOM; ++rank) {
        int empty = 0;
        for (int file = FILE_LEFT; file <= FILE_RIGHT; ++file) {
            const uint8_t pc = squares[COORD_XY(file, rank)];
            if (pc == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) *out++ = static_cast<unsigned char>('0' + empty);
            empty = 0;
            *out++ = static_cast<unsigned char>(FEN_CHAR[pc]);
        }
        if (empty > 0) *out++ = static_cast<unsigned char>('0' + empty);
        *out++ = '/';
    }
    out[-1] = ' ';
    *out++ = side == SIDE_RED ? 'w' : 'b';
    *out = '\0';
}

void CCGameData::setIrrev() {
    historyMoves[0] = 0;
    historyCaptured[0] = 0;
    historyKeys[0] = zobristKey;
    historyChecks[0] = checked() ? 1 : 0;
    historyAttacked[0][side] = historyChecks[0] != 0 ? kAttacked : kSafe;
    historyAttacked[0][1 - side] = kingAttacked(1 - side) ? kAttacked : kSafe;
    distance = 0;
    historyLength = 1;
    assertConsistent("set-up");
}

uint8_t CCGameData::scanKing(int kingSide) const {
    const uint8_t king = static_cast<uint8_t>(SIDE_TAG(kingSide) + PIECE_KING);
    for (int sq = 0; sq < 256; ++sq) {
        if (squares[sq] == king) return static_cast<uint8_t>(sq);
    }
    return 0;
}
