#pragma once

// The engine's constants, board geometry and piece tables. Everything here is
// fixed at build time; the tables are constexpr so that the hot loops of the
// move generator and the search read them as immediate data.
//
// Board: 16 x 16 bytes, square = rank * 16 + file. The playing area is ranks
// 3-12 and files 3-11; the three-square margin of empty bytes lets a step off
// the board land on a harmless square that reads as empty and off-board.
// Rank 3 is black's back rank, rank 12 red's. Bit 7 of a square is set on
// ranks 8-15, red's home half.
//
// Piece code: side tag (red 8, black 16) + piece type (0-6), 0 for empty.
// Move: destination << 8 | source; 0 is no move.

#include <array>
#include <cstdint>

namespace CCStatic {

// ---- Sides and pieces -------------------------------------------------------

inline constexpr int8_t SIDE_RED = 0;
inline constexpr int8_t SIDE_BLACK = 1;

inline constexpr int8_t PIECE_KING = 0;
inline constexpr int8_t PIECE_ADVISOR = 1;
inline constexpr int8_t PIECE_BISHOP = 2;
inline constexpr int8_t PIECE_KNIGHT = 3;
inline constexpr int8_t PIECE_ROOK = 4;
inline constexpr int8_t PIECE_CANNON = 5;
inline constexpr int8_t PIECE_PAWN = 6;

// ---- Board geometry ---------------------------------------------------------

inline constexpr int RANK_TOP = 3;
inline constexpr int RANK_BOTTOM = 12;
inline constexpr int FILE_LEFT = 3;
inline constexpr int FILE_RIGHT = 11;

// ---- Capacities ---------------------------------------------------------------

inline constexpr int LIMIT_DEPTH = 32;
inline constexpr int MAX_GEN_MOVES = 128;
// The longest game the engine interface replays. The history holds its start
// entry, all of its moves and the deepest line of one search on top of them,
// and the plies the Asian rules' repetition judge tries beyond a node (a
// pass, a capture, a capture back and a capture after that).
inline constexpr int MAX_GAME_MOVES = 1024;
inline constexpr int RULE_LOOKAHEAD = 4;
inline constexpr int MAX_MOVES = 1 + MAX_GAME_MOVES + LIMIT_DEPTH + RULE_LOOKAHEAD;
inline constexpr int HISTORY_SIZE = 65536;
inline constexpr int HASH_SIZE = 262144;

// ---- Search and rule values -------------------------------------------------

inline constexpr int NULL_DEPTH = 2;
inline constexpr int8_t HASH_ALPHA = 1;
inline constexpr int8_t HASH_BETA = 2;
inline constexpr int8_t HASH_PV = 3;

inline constexpr int MATE_VALUE = 10000;
inline constexpr int BAN_VALUE = 9900;
inline constexpr int WIN_VALUE = 9800;
inline constexpr int DRAW_VALUE = 20;
inline constexpr int ADVANCED_VALUE = 3;
inline constexpr int NULL_OKEY_MARGIN = 200;
inline constexpr int NULL_SAFE_MARGIN = 400;

// Time budgets (milliseconds) the game picks from, one per mode.
inline constexpr std::array<int, 6> MAX_SEARCH_TIME = {500, 800, 1200, 2000, 3000, 5000};

// ---- Text ---------------------------------------------------------------------

inline constexpr char FEN_CHAR[24] = "        KABNRCP kabnrcp";
inline constexpr const char* DEFAULT_FEN =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// Piece type of an upper-case FEN letter; 99 for anything that names no piece.
inline constexpr unsigned char FEN_CHAR_TO_PIECE(unsigned char letter) {
    constexpr unsigned char kNone = 99;
    // Letters 'A' to 'R'.
    constexpr unsigned char kTable[18] = {1,     2, 5,     kNone, kNone, kNone, kNone, kNone, kNone,
                                          kNone, 0, kNone, kNone, 3,     kNone, 6,     kNone, 4};
    return letter >= 'A' && letter <= 'R' ? kTable[letter - 'A'] : kNone;
}

// ---- Encodings ------------------------------------------------------------------

inline constexpr int SIDE_TAG(int side) {
    return 8 + (side << 3);
}
inline constexpr int OPP_SIDE_TAG(int side) {
    return 16 - (side << 3);
}
inline constexpr uint8_t SRC(uint16_t mv) {
    return static_cast<uint8_t>(mv & 0xFF);
}
inline constexpr uint8_t DST(uint16_t mv) {
    return static_cast<uint8_t>(mv >> 8);
}
inline constexpr uint16_t MOVE(int src, int dst) {
    return static_cast<uint16_t>((dst << 8) | (src & 0xFF));
}
inline constexpr uint8_t SQUARE_FLIP(int sq) {
    return static_cast<uint8_t>(254 - sq);
}
inline constexpr uint8_t SQUARE_FORWARD(int sq, int side) {
    return static_cast<uint8_t>(sq - 16 + (side << 5));
}
inline constexpr int RANK_Y(int sq) {
    return sq >> 4;
}
inline constexpr int FILE_X(int sq) {
    return sq & 15;
}
inline constexpr int COORD_XY(int file, int rank) {
    return file + (rank << 4);
}
// Whether a square lies on the home half (own side of the river) of a side.
inline constexpr bool HOME_HALF(int sq, int side) {
    return (sq & 0x80) != (side << 7);
}
inline constexpr bool SAME_HALF(int src, int dst) {
    return ((src ^ dst) & 0x80) == 0;
}
inline constexpr bool SAME_RANK(int src, int dst) {
    return ((src ^ dst) & 0xF0) == 0;
}
inline constexpr bool SAME_FILE(int src, int dst) {
    return ((src ^ dst) & 0x0F) == 0;
}

// ---- Geometry tables --------------------------------------------------------

namespace detail {

constexpr std::array<int8_t, 256> makeInBoardFortMap() {
    std::array<int8_t, 256> map{};
    for (int rank = RANK_TOP; rank <= RANK_BOTTOM; ++rank) {
        for (int file = FILE_LEFT; file <= FILE_RIGHT; ++file) {
            const bool palaceRank = rank <= 5 || rank >= 10;
            const bool palaceFile = file >= 6 && file <= 8;
            map[COORD_XY(file, rank)] = palaceRank && palaceFile ? 2 : 1;
        }
    }
    return map;
}

constexpr std::array<int8_t, 512> makeLegalSpanMap() {
    std::array<int8_t, 512> map{};
    for (int d : {-16, -1, 1, 16}) map[256 + d] = 1;
    for (int d : {-17, -15, 15, 17}) map[256 + d] = 2;
    for (int d : {-34, -30, 30, 34}) map[256 + d] = 3;
    return map;
}

constexpr std::array<int8_t, 512> makeKnightPinMap() {
    std::array<int8_t, 512> map{};
    map[256 - 33] = map[256 - 31] = -16;
    map[256 - 18] = map[256 + 14] = -1;
    map[256 - 14] = map[256 + 18] = 1;
    map[256 + 31] = map[256 + 33] = 16;
    return map;
}

// Expands a 10 x 9 grid of the playing area (rank 3 first) to 256 squares.
constexpr std::array<uint8_t, 256> expandGrid(const std::array<uint8_t, 90>& grid) {
    std::array<uint8_t, 256> table{};
    for (int r = 0; r < 10; ++r) {
        for (int f = 0; f < 9; ++f) table[COORD_XY(f + FILE_LEFT, r + RANK_TOP)] = grid[r * 9 + f];
    }
    return table;
}

// clang-format off
inline constexpr std::array<uint8_t, 90> KING_GRID = {
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  1,  1,  1, 0, 0, 0,
    0, 0, 0,  2,  2,  2, 0, 0, 0,
    0, 0, 0, 11, 15, 11, 0, 0, 0,
};
inline constexpr std::array<uint8_t, 90> ADVISOR_GRID = {
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0,  0,  0,  0, 0, 0, 0,
    0, 0, 0, 20,  0, 20, 0, 0, 0,
    0, 0, 0,  0, 23,  0, 0, 0, 0,
    0, 0, 0, 20,  0, 20, 0, 0, 0,
};
inline constexpr std::array<uint8_t, 90> BISHOP_GRID = {
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0, 20, 0,  0, 0, 20, 0,  0,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
    18, 0,  0, 0, 23, 0,  0, 0, 18,
     0, 0,  0, 0,  0, 0,  0, 0,  0,
     0, 0, 20, 0,  0, 0, 20, 0,  0,
};
inline constexpr std::array<uint8_t, 90> KNIGHT_GRID = {
    90, 90,  90,  96,  90,  96,  90, 90, 90,
    90, 96, 103,  97,  94,  97, 103, 96, 90,
    92, 98,  99, 103,  99, 103,  99, 98, 92,
    93, 108, 100, 107, 100, 107, 100, 108, 93,
    90, 100, 99, 103, 104, 103,  99, 100, 90,
    90, 98, 101, 102, 103, 102, 101, 98, 90,
    92, 94,  98,  95,  98,  95,  98, 94, 92,
    93, 92,  94,  95,  92,  95,  94, 92, 93,
    85, 90,  92,  93,  78,  93,  92, 90, 85,
    88, 85,  90,  88,  90,  88,  90, 85, 88,
};
inline constexpr std::array<uint8_t, 90> ROOK_GRID = {
    206, 208, 207, 213, 214, 213, 207, 208, 206,
    206, 212, 209, 216, 233, 216, 209, 212, 206,
    206, 208, 207, 214, 216, 214, 207, 208, 206,
    206, 213, 213, 216, 216, 216, 213, 213, 206,
    208, 211, 211, 214, 215, 214, 211, 211, 208,
    208, 212, 212, 214, 215, 214, 212, 212, 208,
    204, 209, 204, 212, 214, 212, 204, 209, 204,
    198, 208, 204, 212, 212, 212, 204, 208, 198,
    200, 208, 206, 212, 200, 212, 206, 208, 200,
    194, 206, 204, 212, 200, 212, 204, 206, 194,
};
inline constexpr std::array<uint8_t, 90> CANNON_GRID = {
    100, 100,  96,  91,  90,  91,  96, 100, 100,
     98,  98,  96,  92,  89,  92,  96,  98,  98,
     97,  97,  96,  91,  92,  91,  96,  97,  97,
     96,  99,  99,  98, 100,  98,  99,  99,  96,
     96,  96,  96,  96, 100,  96,  96,  96,  96,
     95,  96,  99,  96, 100,  96,  99,  96,  95,
     96,  96,  96,  96,  96,  96,  96,  96,  96,
     97,  96, 100,  99, 101,  99, 100,  96,  97,
     96,  97,  98,  98,  98,  98,  98,  97,  96,
     96,  96,  97,  99,  99,  99,  97,  96,  96,
};
inline constexpr std::array<uint8_t, 90> PAWN_GRID = {
     9,  9,  9, 11, 13, 11,  9,  9,  9,
    19, 24, 34, 42, 44, 42, 34, 24, 19,
    19, 24, 32, 37, 37, 37, 32, 24, 19,
    19, 23, 27, 29, 30, 29, 27, 23, 19,
    14, 18, 20, 27, 29, 27, 20, 18, 14,
     7,  0, 13,  0, 16,  0, 13,  0,  7,
     7,  0,  7,  0, 15,  0,  7,  0,  7,
     0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,
};
// clang-format on

}  // namespace detail

// 0 off the board, 2 on the palace squares, 1 on every other playing square.
inline constexpr std::array<int8_t, 256> IN_BOARD_FORT_MAP = detail::makeInBoardFortMap();
// By destination - source + 256: 1 king step, 2 advisor step, 3 bishop step.
inline constexpr std::array<int8_t, 512> LEGAL_SPAN_MAP = detail::makeLegalSpanMap();
// By destination - source + 256: offset of the leg square of a knight jump.
inline constexpr std::array<int8_t, 512> KNIGHT_PIN_MAP = detail::makeKnightPinMap();

inline constexpr int8_t KING_DELTA[4] = {-16, -1, 1, 16};
inline constexpr int8_t ADVISOR_DELTA[4] = {-17, -15, 15, 17};
// Jumps 2i and 2i + 1 share the leg square source + KING_DELTA[i].
inline constexpr int8_t KNIGHT_DELTA[8] = {-33, -31, -18, 14, -14, 18, 31, 33};
// A knight on king + entry 2i or 2i + 1 attacks when king + ADVISOR_DELTA[i] is empty.
inline constexpr int8_t KNIGHT_CHECK_DELTA[8] = {-33, -18, -31, -14, 14, 31, 18, 33};

// Ordering value of a captured piece, by piece code.
inline constexpr int32_t MVV[24] = {0,  0,  0,  0, 0,  0,  0,  0,  50, 10, 10, 30,
                                    40, 30, 20, 0, 50, 10, 10, 30, 40, 30, 20, 0};
// What a capture costs its attacker in the ordering score, by piece type.
inline constexpr int32_t LVA[7] = {5, 1, 1, 3, 4, 3, 2};

// Piece-square values seen from red's side; black reads the mirrored square.
inline constexpr std::array<std::array<uint8_t, 256>, 7> PIECE_VALUE_TABLE = {
    detail::expandGrid(detail::KING_GRID),   detail::expandGrid(detail::ADVISOR_GRID),
    detail::expandGrid(detail::BISHOP_GRID), detail::expandGrid(detail::KNIGHT_GRID),
    detail::expandGrid(detail::ROOK_GRID),   detail::expandGrid(detail::CANNON_GRID),
    detail::expandGrid(detail::PAWN_GRID),
};

namespace detail {

constexpr std::array<std::array<uint8_t, 256>, 24> makeCodeValues() {
    std::array<std::array<uint8_t, 256>, 24> table{};
    for (int type = 0; type < 7; ++type) {
        for (int sq = 0; sq < 256; ++sq) {
            table[8 + type][sq] = PIECE_VALUE_TABLE[type][sq];
            table[16 + type][sq] = PIECE_VALUE_TABLE[type][SQUARE_FLIP(sq)];
        }
    }
    return table;
}

}  // namespace detail

// PIECE_VALUE_TABLE by piece code, black's rows already read at the mirrored
// square, so that a piece's value needs no test of its side.
inline constexpr std::array<std::array<uint8_t, 256>, 24> PIECE_CODE_VALUE =
    detail::makeCodeValues();

namespace detail {

constexpr std::array<uint16_t, 256> makeSquareBits(bool byFile) {
    std::array<uint16_t, 256> bits{};
    for (int sq = 0; sq < 256; ++sq) {
        bits[sq] = static_cast<uint16_t>(1u << (byFile ? (sq & 15) : (sq >> 4)));
    }
    return bits;
}

}  // namespace detail

// The bit of a square in the occupancy mask of its rank (by file) and in
// that of its file (by rank).
inline constexpr std::array<uint16_t, 256> RANK_MASK_BIT = detail::makeSquareBits(true);
inline constexpr std::array<uint16_t, 256> FILE_MASK_BIT = detail::makeSquareBits(false);

// Row of a piece code in the Zobrist tables: red 0-6, black 7-13.
inline constexpr int ZOBRIST_INDEX(int pc) {
    return pc - 8 - (pc >> 4);
}

inline constexpr bool IN_BOARD(int sq) {
    return IN_BOARD_FORT_MAP[sq & 0xFF] != 0;
}
inline constexpr bool IN_FORT(int sq) {
    return IN_BOARD_FORT_MAP[sq & 0xFF] == 2;
}

}  // namespace CCStatic
