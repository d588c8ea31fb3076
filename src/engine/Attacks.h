#pragma once

// Attack tests on the board of a position: whether the king on a square is
// attacked by the other side's pawns, knights, or rooks, cannons and king
// along its rank and file. CCGameData::checked() is all four together;
// makeMove asks only for the parts a move can have changed.

#include <bit>
#include <cstdint>

#include "engine/Static.h"

namespace CCAttacks {

// The board as the tests read it: the squares and their occupancy bits,
// rankBits[rank] by file and fileBits[file] by rank.
struct Board {
    const uint8_t* squares;
    const uint32_t* rankBits;
    const uint32_t* fileBits;
};

inline int highestBit(uint32_t m) {
    return std::bit_width(m) - 1;
}
inline int lowestBit(uint32_t m) {
    return std::countr_zero(m);
}

// An enemy pawn in front of the king or beside it.
inline bool byPawn(const Board& b, int king, int kingSide) {
    const int pawn = CCStatic::OPP_SIDE_TAG(kingSide) + CCStatic::PIECE_PAWN;
    const uint8_t* sq = b.squares;
    return sq[CCStatic::SQUARE_FORWARD(king, kingSide)] == pawn || sq[king - 1] == pawn ||
           sq[king + 1] == pawn;
}

// checked() spells these tables out as constant offsets.
static_assert(CCStatic::ADVISOR_DELTA[0] == -17 && CCStatic::ADVISOR_DELTA[1] == -15 &&
              CCStatic::ADVISOR_DELTA[2] == 15 && CCStatic::ADVISOR_DELTA[3] == 17);
static_assert(CCStatic::KNIGHT_CHECK_DELTA[0] == -33 && CCStatic::KNIGHT_CHECK_DELTA[1] == -18 &&
              CCStatic::KNIGHT_CHECK_DELTA[2] == -31 && CCStatic::KNIGHT_CHECK_DELTA[3] == -14 &&
              CCStatic::KNIGHT_CHECK_DELTA[4] == 14 && CCStatic::KNIGHT_CHECK_DELTA[5] == 31 &&
              CCStatic::KNIGHT_CHECK_DELTA[6] == 18 && CCStatic::KNIGHT_CHECK_DELTA[7] == 33);

// An enemy knight whose leg square, next to the king diagonally, is empty.
inline bool byKnight(const Board& b, int king, int kingSide) {
    const int knight = CCStatic::OPP_SIDE_TAG(kingSide) + CCStatic::PIECE_KNIGHT;
    const uint8_t* k = b.squares + king;
    return (k[-17] == 0 && (k[-33] == knight || k[-18] == knight)) ||
           (k[-15] == 0 && (k[-31] == knight || k[-14] == knight)) ||
           (k[15] == 0 && (k[14] == knight || k[31] == knight)) ||
           (k[17] == 0 && (k[18] == knight || k[33] == knight));
}

// The two enemy knights that would jump over the empty leg square leg, a
// diagonal neighbour of the king.
inline bool byKnightOverLeg(const Board& b, int king, int kingSide, int leg) {
    const int knight = CCStatic::OPP_SIDE_TAG(kingSide) + CCStatic::PIECE_KNIGHT;
    const int toLeg = leg - king;
    const int vertical = toLeg < 0 ? -16 : 16;
    const int horizontal = toLeg == -17 || toLeg == 15 ? -1 : 1;
    return b.squares[leg + vertical] == knight || b.squares[leg + horizontal] == knight;
}

// The two nearest occupied squares from a square along one direction, 0
// where the line reaches the edge first. The margins hold no bits, so an
// empty mask means the edge of the board.
struct Line {
    int first;
    int second;
};

// Toward lower squares the nearest piece is the highest bit below, toward
// higher squares the lowest bit above.
inline Line below(uint32_t bits, int index, int base, int stride) {
    uint32_t m = bits & ((1u << index) - 1);
    if (m == 0) return {0, 0};
    const int first = highestBit(m);
    m &= ~(1u << first);
    return {base + first * stride, m != 0 ? base + highestBit(m) * stride : 0};
}

inline Line above(uint32_t bits, int index, int base, int stride) {
    uint32_t m = bits & ~((2u << index) - 1);
    if (m == 0) return {0, 0};
    const int first = lowestBit(m);
    m &= m - 1;
    return {base + first * stride, m != 0 ? base + lowestBit(m) * stride : 0};
}

// By KING_DELTA index: 0 up the file (-16), 1 left (-1), 2 right (+1),
// 3 down the file (+16).
template <int kDirection>
Line lineFrom(const Board& b, int sq) {
    const int rank = sq >> 4;
    const int file = sq & 15;
    if constexpr (kDirection == 0) return below(b.fileBits[file], rank, file, 16);
    if constexpr (kDirection == 1) return below(b.rankBits[rank], file, rank * 16, 1);
    if constexpr (kDirection == 2) return above(b.rankBits[rank], file, rank * 16, 1);
    if constexpr (kDirection == 3) return above(b.fileBits[file], rank, file, 16);
}

inline Line lineFrom(const Board& b, int sq, int direction) {
    switch (direction) {
        case 0:
            return lineFrom<0>(b, sq);
        case 1:
            return lineFrom<1>(b, sq);
        case 2:
            return lineFrom<2>(b, sq);
        default:
            return lineFrom<3>(b, sq);
    }
}

// The nearest piece of a line is an enemy rook or the enemy king (the kings
// may not face each other), or the one behind it an enemy cannon.
inline bool lineAttack(const uint8_t* sq, int kingSide, int first, int second) {
    const int oppTag = CCStatic::OPP_SIDE_TAG(kingSide);
    return sq[first] == oppTag + CCStatic::PIECE_ROOK ||
           sq[first] == oppTag + CCStatic::PIECE_KING ||
           (second >= 0 && sq[second] == oppTag + CCStatic::PIECE_CANNON);
}

// Along the king's rank, both ways. The margins hold no bits, so an empty
// mask means the edge of the board.
inline bool alongRank(const Board& b, int king, int kingSide) {
    const int rank = king >> 4;
    const int file = king & 15;
    const uint32_t bits = b.rankBits[rank];
    if (uint32_t m = bits & ((1u << file) - 1); m != 0) {
        const int first = highestBit(m);
        m &= ~(1u << first);
        if (lineAttack(b.squares, kingSide, rank * 16 + first,
                       m != 0 ? rank * 16 + highestBit(m) : -1)) {
            return true;
        }
    }
    if (uint32_t m = bits >> (file + 1); m != 0) {
        const int first = file + 1 + lowestBit(m);
        m &= m - 1;
        if (lineAttack(b.squares, kingSide, rank * 16 + first,
                       m != 0 ? rank * 16 + file + 1 + lowestBit(m) : -1)) {
            return true;
        }
    }
    return false;
}

// Along the king's file, both ways.
inline bool alongFile(const Board& b, int king, int kingSide) {
    const int rank = king >> 4;
    const int file = king & 15;
    const uint32_t bits = b.fileBits[file];
    if (uint32_t m = bits & ((1u << rank) - 1); m != 0) {
        const int first = highestBit(m);
        m &= ~(1u << first);
        if (lineAttack(b.squares, kingSide, first * 16 + file,
                       m != 0 ? highestBit(m) * 16 + file : -1)) {
            return true;
        }
    }
    if (uint32_t m = bits >> (rank + 1); m != 0) {
        const int first = rank + 1 + lowestBit(m);
        m &= m - 1;
        if (lineAttack(b.squares, kingSide, first * 16 + file,
                       m != 0 ? (rank + 1 + lowestBit(m)) * 16 + file : -1)) {
            return true;
        }
    }
    return false;
}

inline bool any(const Board& b, int king, int kingSide) {
    return byPawn(b, king, kingSide) || byKnight(b, king, kingSide) ||
           alongRank(b, king, kingSide) || alongFile(b, king, kingSide);
}

}  // namespace CCAttacks
