// The incrementally kept state of a position against a recomputation from
// its board: every word and value is derived here the slow, obvious way.
#include <cstdio>
#include <cstdlib>

#include "engine/GameData.h"

using namespace CCStatic;

const char* CCGameData::inconsistency() const {
    uint32_t key = side == SIDE_BLACK ? zobrist.playerKey : 0;
    uint32_t lock = side == SIDE_BLACK ? zobrist.playerLock : 0;
    int red = 0;
    int black = 0;
    uint32_t ranks[16] = {};
    uint32_t files[16] = {};
    uint8_t firstKing[2] = {0, 0};
    uint8_t kings[2] = {0, 0};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc == 0) continue;
        if (!IN_BOARD(sq)) return "a piece off the board";
        const bool isRed = pc < 16;
        const int row = isRed ? pc - 8 : pc - 9;
        key ^= zobrist.keyTable[row][sq];
        lock ^= zobrist.lockTable[row][sq];
        if (isRed) {
            red += PIECE_VALUE_TABLE[pc - 8][sq];
        } else {
            black += PIECE_VALUE_TABLE[pc - 16][SQUARE_FLIP(sq)];
        }
        ranks[sq >> 4] |= 1u << (sq & 15);
        files[sq & 15] |= 1u << (sq >> 4);
        if ((pc & 7) == PIECE_KING) {
            const int kingSide = isRed ? SIDE_RED : SIDE_BLACK;
            if (kings[kingSide]++ == 0) firstKing[kingSide] = static_cast<uint8_t>(sq);
        }
    }
    if (key != zobristKey) return "Zobrist key";
    if (lock != zobristLock) return "Zobrist lock";
    if (red != redValue) return "red value";
    if (black != blackValue) return "black value";
    for (int line = 0; line < 16; ++line) {
        if (ranks[line] != rankBits[line]) return "rank occupancy";
        if (files[line] != fileBits[line]) return "file occupancy";
    }
    for (int kingSide : {SIDE_RED, SIDE_BLACK}) {
        if (kings[kingSide] != kingCount[kingSide]) return "king count";
        if (firstKing[kingSide] != kingSquare[kingSide]) return "king square";
    }
    if (historyLength == 0) return nullptr;
    for (int kingSide : {SIDE_RED, SIDE_BLACK}) {
        const uint8_t known = attackState()[kingSide];
        if (known != kUnknown && (known == kAttacked) != kingAttacked(kingSide))
            return "king attack state";
    }
    // A pass records no check, whatever the board shows.
    const bool afterPass = historyLength > 1 && historyMoves[historyLength - 1] == 0;
    if (!afterPass && inCheck() != checked()) return "check flag";
    return nullptr;
}

#ifndef NDEBUG
namespace {

// A change on this thread since the last full check.
thread_local unsigned changesSinceFullCheck = 0;

}  // namespace

const char* CCGameData::inconsistencyWhereLastChanged() const {
    // The entry past the end is the move just taken back or refused.
    const int last = historyLength > 0 ? historyLength - 1 : 0;
    const int next = historyLength < MAX_MOVES ? historyLength : last;
    for (const uint16_t mv : {historyMoves[last], historyMoves[next]}) {
        for (const unsigned sq : {SRC(mv), DST(mv)}) {
            const uint32_t occupied = squares[sq] != 0 ? 1 : 0;
            if (((rankBits[sq >> 4] >> (sq & 15)) & 1) != occupied) return "rank occupancy";
            if (((fileBits[sq & 15] >> (sq >> 4)) & 1) != occupied) return "file occupancy";
        }
    }
    for (int kingSide : {SIDE_RED, SIDE_BLACK}) {
        const uint8_t king = kingSquare[kingSide];
        if ((king == 0) != (kingCount[kingSide] == 0)) return "king count";
        if (king != 0 && squares[king] != SIDE_TAG(kingSide) + PIECE_KING) return "king square";
    }
    return nullptr;
}

void CCGameData::assertConsistent(const char* after) const {
    const bool full = ++changesSinceFullCheck >= kFullSelfCheckInterval;
    if (full) changesSinceFullCheck = 0;
    const char* fault = full ? inconsistency() : inconsistencyWhereLastChanged();
    if (fault == nullptr) return;
    char fen[128];
    toFen(fen);
    std::fprintf(stderr, "engine: the %s differs from the board after %s in %s\n", fault, after,
                 fen);
    std::abort();
}
#endif
