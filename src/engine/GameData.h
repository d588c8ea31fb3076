#pragma once

// The engine's position: board, side to move, Zobrist words, running
// piece-square values and the history stack. Every quantity is updated
// incrementally; nothing is allocated after construction.
//
// History entry n describes the move that was made from the position whose
// key is historyKeys[n]: the move (0 for a null move and for entry 0, which
// setIrrev writes for the start position), the piece it captured and whether
// the side to move afterwards was in check.

#include <cstdint>

#include "engine/Static.h"
#include "engine/Zobrist.h"

class CCGameData {
public:
    CCGameData() = default;
    CCGameData(const CCGameData&) = delete;
    CCGameData& operator=(const CCGameData&) = delete;

    // Destroys a position created with new.
    void recycle() { delete this; }

    // ---- Set-up (GameData.cpp) ----------------------------------------------
    void setupEmpty();
    // False for a null text, a letter that names no piece, or a piece beyond
    // the starting set of its kind (which would overflow the move lists).
    bool fromFen(const unsigned char* fen);
    bool fromFen(const char* fen) { return fromFen(reinterpret_cast<const unsigned char*>(fen)); }
    // fromFen, falling back to the standard opening, then setIrrev.
    void setupNew(const unsigned char* fen);
    void setupNew(const char* fen) { setupNew(reinterpret_cast<const unsigned char*>(fen)); }
    // Writes at most 101 characters and a NUL.
    void toFen(unsigned char* buffer) const;
    void toFen(char* buffer) const { toFen(reinterpret_cast<unsigned char*>(buffer)); }
    void setIrrev();

    // ---- Piece bookkeeping ----------------------------------------------------
    void addPiece(uint8_t sq, uint8_t pc);
    void delPiece(uint8_t sq, uint8_t pc);
    uint8_t movePiece(uint16_t mv);
    void undoMovePiece(uint16_t mv, uint8_t capturedPiece);
    void changeSide();

    // ---- Moves ------------------------------------------------------------------
    // False, with nothing changed, when the move leaves the mover's king attacked.
    bool makeMove(uint16_t mv);
    void undoMakeMove();
    void nullMove();
    void undoNullMove();
    bool inCheck() const { return historyChecks[historyLength - 1] != 0; }
    bool captured() const { return historyCaptured[historyLength - 1] != 0; }
    int evaluate() const;

    // ---- Rules of movement (MoveGen.cpp) ----------------------------------------
    // All pseudo-legal moves, or with scores only the captures and their
    // ordering scores. Order: source square ascending, then the delta tables.
    int genMoves(uint16_t* moves, int32_t* scores = nullptr) const;
    bool legalMove(uint16_t mv) const;
    // The side to move's king is attacked or faces the other king.
    bool checked() const;
    // No move leaves the side to move's king safe: mate or stalemate.
    bool isMate();

    // ---- Repetition and rule values (Rules.cpp) ---------------------------------
    int mateValue() const { return distance - CCStatic::MATE_VALUE; }
    int banValue() const { return distance - CCStatic::BAN_VALUE; }
    int drawValue() const {
        return (distance & 1) == 0 ? -CCStatic::DRAW_VALUE : CCStatic::DRAW_VALUE;
    }
    int8_t repStatus(int8_t count) const;
    int repValue(int8_t status) const;
    bool nullOkey() const { return ownValue() > CCStatic::NULL_OKEY_MARGIN; }
    bool nullSafe() const { return ownValue() > CCStatic::NULL_SAFE_MARGIN; }

    int32_t distance = 0;
    uint32_t zobristKey = 0;
    uint32_t zobristLock = 0;
    uint8_t side = CCStatic::SIDE_RED;
    int32_t redValue = 0;
    int32_t blackValue = 0;
    int32_t historyLength = 0;
    uint8_t squares[256] = {};
    uint16_t historyMoves[CCStatic::MAX_MOVES];
    uint8_t historyCaptured[CCStatic::MAX_MOVES];
    uint32_t historyKeys[CCStatic::MAX_MOVES];
    uint8_t historyChecks[CCStatic::MAX_MOVES];
    CCZobrist zobrist;

private:
    int ownValue() const { return side == CCStatic::SIDE_RED ? redValue : blackValue; }
    uint8_t scanKing(int kingSide) const;

    // The first square of each side's king, kept by addPiece and delPiece so
    // that checked() need not scan the board. kingCount makes the cache exact
    // even for a board with several kings of one side.
    uint8_t kingSquare[2] = {0, 0};
    uint8_t kingCount[2] = {0, 0};
};

// ---- Inline hot paths ---------------------------------------------------------------

inline void CCGameData::addPiece(uint8_t sq, uint8_t pc) {
    squares[sq] = pc;
    if (pc > 15) {
        blackValue += CCStatic::PIECE_VALUE_TABLE[pc - 16][CCStatic::SQUARE_FLIP(sq)];
        zobristKey ^= zobrist.keyTable[pc - 9][sq];
        zobristLock ^= zobrist.lockTable[pc - 9][sq];
    } else {
        redValue += CCStatic::PIECE_VALUE_TABLE[pc - 8][sq];
        zobristKey ^= zobrist.keyTable[pc - 8][sq];
        zobristLock ^= zobrist.lockTable[pc - 8][sq];
    }
    if ((pc & 7) == CCStatic::PIECE_KING) {
        const int s = pc >> 4;
        ++kingCount[s];
        if (kingSquare[s] == 0 || sq < kingSquare[s]) kingSquare[s] = sq;
    }
}

inline void CCGameData::delPiece(uint8_t sq, uint8_t pc) {
    squares[sq] = 0;
    if (pc > 15) {
        blackValue -= CCStatic::PIECE_VALUE_TABLE[pc - 16][CCStatic::SQUARE_FLIP(sq)];
        zobristKey ^= zobrist.keyTable[pc - 9][sq];
        zobristLock ^= zobrist.lockTable[pc - 9][sq];
    } else {
        redValue -= CCStatic::PIECE_VALUE_TABLE[pc - 8][sq];
        zobristKey ^= zobrist.keyTable[pc - 8][sq];
        zobristLock ^= zobrist.lockTable[pc - 8][sq];
    }
    if ((pc & 7) == CCStatic::PIECE_KING) {
        const int s = pc >> 4;
        --kingCount[s];
        if (kingSquare[s] == sq) kingSquare[s] = kingCount[s] == 0 ? 0 : scanKing(s);
    }
}

inline uint8_t CCGameData::movePiece(uint16_t mv) {
    const uint8_t src = CCStatic::SRC(mv);
    const uint8_t dst = CCStatic::DST(mv);
    const uint8_t taken = squares[dst];
    if (taken != 0) delPiece(dst, taken);
    const uint8_t pc = squares[src];
    delPiece(src, pc);
    addPiece(dst, pc);
    return taken;
}

inline void CCGameData::undoMovePiece(uint16_t mv, uint8_t capturedPiece) {
    const uint8_t src = CCStatic::SRC(mv);
    const uint8_t dst = CCStatic::DST(mv);
    const uint8_t pc = squares[dst];
    delPiece(dst, pc);
    addPiece(src, pc);
    if (capturedPiece != 0) addPiece(dst, capturedPiece);
}

inline void CCGameData::changeSide() {
    side = static_cast<uint8_t>(1 - side);
    zobristKey ^= zobrist.playerKey;
    zobristLock ^= zobrist.playerLock;
}

inline bool CCGameData::makeMove(uint16_t mv) {
    const int n = historyLength;
    historyKeys[n] = zobristKey;
    historyMoves[n] = mv;
    historyCaptured[n] = movePiece(mv);
    if (checked()) {
        undoMovePiece(mv, historyCaptured[n]);
        return false;
    }
    changeSide();
    historyChecks[n] = checked() ? 1 : 0;
    historyLength = n + 1;
    ++distance;
    return true;
}

inline void CCGameData::undoMakeMove() {
    --historyLength;
    --distance;
    changeSide();
    undoMovePiece(historyMoves[historyLength], historyCaptured[historyLength]);
}

inline void CCGameData::nullMove() {
    const int n = historyLength;
    historyKeys[n] = zobristKey;
    changeSide();
    historyCaptured[n] = 0;
    historyMoves[n] = 0;
    historyChecks[n] = 0;
    historyLength = n + 1;
    ++distance;
}

inline void CCGameData::undoNullMove() {
    --historyLength;
    --distance;
    changeSide();
}

inline int CCGameData::evaluate() const {
    const int v = (side == CCStatic::SIDE_RED ? redValue - blackValue : blackValue - redValue) +
                  CCStatic::ADVANCED_VALUE;
    return v == drawValue() ? v - 1 : v;
}
