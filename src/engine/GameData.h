#pragma once

// The engine's position: board, side to move, Zobrist words, running
// piece-square values and the history stack. Every quantity is updated
// incrementally; nothing is allocated after construction.
//
// History entry n describes the move that was made from the position whose
// key is historyKeys[n]: the move (0 for a null move and for entry 0, which
// setIrrev writes for the start position), the piece it captured and whether
// the side to move afterwards was in check.
//
// Use: create one on the heap (it holds its own Zobrist tables, about 35 KB),
// setupNew(fen), then makeMove / undoMakeMove (and nullMove / undoNullMove)
// strictly in stack order; makeMove takes moves that genMoves produced or
// legalMove accepted. Move lists are caller-owned arrays of MAX_GEN_MOVES.
// The public fields may be read at any time; the board changes only through
// addPiece and delPiece (or the operations built on them). The history
// holds MAX_MOVES entries: the start entry, a game of MAX_GAME_MOVES moves
// and a search of LIMIT_DEPTH plies.
//
// Squares are rank * 16 + file (ranks 3-12 from black's side, files 3-11
// from red's left); moves are destination << 8 | source; piece codes are
// side tag (red 8, black 16) + type. See Static.h.

#include <cstdint>

#include "engine/Attacks.h"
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
    bool checked() const { return kingAttacked(side); }
    // No move leaves the side to move's king safe: mate or stalemate.
    bool isMate();
    // The board with its occupancy bits, as the attack tests read it.
    CCAttacks::Board board() const { return {squares, rankBits, fileBits}; }

    // ---- Self-check (Consistency.cpp) -------------------------------------------
    // The first incrementally kept quantity ("Zobrist key", "red value",
    // "king square" ...) that differs from its recomputation from the board,
    // or null when all agree. The tests call it directly.
    const char* inconsistency() const;
    // Builds with asserts check the position after every set-up, move, pass
    // and their undoing, and stop with the FEN on a difference. The full
    // check walks the board, so most changes are checked only where they
    // happened, and every kFullSelfCheckInterval-th change on a thread in
    // full. Release builds compile the checks out.
    static constexpr unsigned kFullSelfCheckInterval = 16;
    void assertConsistent(const char* after) const;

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
    // What is known of a king after a history entry: not attacked, attacked,
    // or not known (for a side that is not to move in a position read from
    // a FEN before setIrrev has looked).
    static constexpr uint8_t kSafe = 0;
    static constexpr uint8_t kAttacked = 1;
    static constexpr uint8_t kUnknown = 2;

    // The occupancy bits of the squares of the last move and of the one
    // just taken back or refused, and each side's king square.
    const char* inconsistencyWhereLastChanged() const;
    int ownValue() const { return side == CCStatic::SIDE_RED ? redValue : blackValue; }
    uint8_t scanKing(int kingSide) const;
    bool kingAttacked(int kingSide) const {
        const int king = kingSquare[kingSide];
        return king != 0 && CCAttacks::any(board(), king, kingSide);
    }
    // The same answer as kingAttacked for a king that was not attacked
    // before a move of a piece other than a king from src to dst, looking
    // only at what that move can have changed. When the piece belongs to
    // the attacker (kAttackerMoved), its own attacks from dst are new too;
    // moved is then its type.
    template <bool kAttackerMoved>
    bool attackedAfter(int kingSide, int src, int dst, int moved) const;
    const uint8_t* attackState() const {
        static constexpr uint8_t kNothingKnown[2] = {kUnknown, kUnknown};
        return historyLength > 0 ? historyAttacked[historyLength - 1] : kNothingKnown;
    }
    void occupy(unsigned sq) {
        rankBits[sq >> 4] |= 1u << (sq & 15);
        fileBits[sq & 15] |= 1u << (sq >> 4);
    }
    void placeKing(uint8_t sq, int kingSide) {
        ++kingCount[kingSide];
        if (kingSquare[kingSide] == 0 || sq < kingSquare[kingSide]) kingSquare[kingSide] = sq;
    }
    // Called with the king already gone from sq.
    void liftKing(uint8_t sq, int kingSide) {
        --kingCount[kingSide];
        if (kingSquare[kingSide] == sq) {
            kingSquare[kingSide] = kingCount[kingSide] == 0 ? 0 : scanKing(kingSide);
        }
    }
    void toggle(unsigned sq) {
        rankBits[sq >> 4] ^= CCStatic::RANK_MASK_BIT[sq];
        fileBits[sq & 15] ^= CCStatic::FILE_MASK_BIT[sq];
    }
    void vacate(unsigned sq) {
        rankBits[sq >> 4] &= ~(1u << (sq & 15));
        fileBits[sq & 15] &= ~(1u << (sq >> 4));
    }

    // The first square of each side's king, kept by addPiece and delPiece so
    // that checked() need not scan the board. kingCount makes the cache exact
    // even for a board with several kings of one side.
    uint8_t kingSquare[2] = {0, 0};
    uint8_t kingCount[2] = {0, 0};
    // Occupied squares as bits: rankBits[rank] by file, fileBits[file] by
    // rank. They let checked() and genMoves() find the nearest pieces along
    // a line without walking the empty squares in between.
    uint32_t rankBits[16] = {};
    uint32_t fileBits[16] = {};
    // By history entry and side: kSafe, kAttacked or kUnknown. makeMove
    // skips the attack test where the state is known and the move cannot
    // change it; the results are exactly those of the full test.
    uint8_t historyAttacked[CCStatic::MAX_MOVES][2];
    // The words that historyKeys does not hold, saved by makeMove so that
    // undoMakeMove restores them instead of recomputing them.
    struct SavedWords {
        uint32_t lock;
        int32_t red;
        int32_t black;
    };
    SavedWords historySaved[CCStatic::MAX_MOVES];
};

#ifdef NDEBUG
inline void CCGameData::assertConsistent(const char*) const {}
#endif

// ---- Inline hot paths ---------------------------------------------------------------

inline void CCGameData::addPiece(uint8_t sq, uint8_t pc) {
    squares[sq] = pc;
    occupy(sq);
    (pc > 15 ? blackValue : redValue) += CCStatic::PIECE_CODE_VALUE[pc][sq];
    zobristKey ^= zobrist.keyTable[CCStatic::ZOBRIST_INDEX(pc)][sq];
    zobristLock ^= zobrist.lockTable[CCStatic::ZOBRIST_INDEX(pc)][sq];
    if ((pc & 7) == CCStatic::PIECE_KING) placeKing(sq, pc >> 4);
}

inline void CCGameData::delPiece(uint8_t sq, uint8_t pc) {
    squares[sq] = 0;
    vacate(sq);
    (pc > 15 ? blackValue : redValue) -= CCStatic::PIECE_CODE_VALUE[pc][sq];
    zobristKey ^= zobrist.keyTable[CCStatic::ZOBRIST_INDEX(pc)][sq];
    zobristLock ^= zobrist.lockTable[CCStatic::ZOBRIST_INDEX(pc)][sq];
    if ((pc & 7) == CCStatic::PIECE_KING) liftKing(sq, pc >> 4);
}

inline uint8_t CCGameData::movePiece(uint16_t mv) {
    const uint8_t src = CCStatic::SRC(mv);
    const uint8_t dst = CCStatic::DST(mv);
    const uint8_t taken = squares[dst];
    const uint8_t pc = squares[src];
    if ((pc & 7) == CCStatic::PIECE_KING || (taken != 0 && (taken & 7) == CCStatic::PIECE_KING)) {
        // The general path keeps the king squares exact.
        if (taken != 0) delPiece(dst, taken);
        delPiece(src, pc);
        addPiece(dst, pc);
        return taken;
    }
    // The same as delPiece(dst), delPiece(src) and addPiece(dst), in one
    // pass: a capture leaves dst occupied.
    squares[src] = 0;
    squares[dst] = pc;
    toggle(src);
    const uint32_t* keys = zobrist.keyTable[CCStatic::ZOBRIST_INDEX(pc)];
    const uint32_t* locks = zobrist.lockTable[CCStatic::ZOBRIST_INDEX(pc)];
    zobristKey ^= keys[src] ^ keys[dst];
    zobristLock ^= locks[src] ^ locks[dst];
    (pc > 15 ? blackValue : redValue) +=
        CCStatic::PIECE_CODE_VALUE[pc][dst] - CCStatic::PIECE_CODE_VALUE[pc][src];
    if (taken == 0) {
        toggle(dst);
    } else {
        (taken > 15 ? blackValue : redValue) -= CCStatic::PIECE_CODE_VALUE[taken][dst];
        zobristKey ^= zobrist.keyTable[CCStatic::ZOBRIST_INDEX(taken)][dst];
        zobristLock ^= zobrist.lockTable[CCStatic::ZOBRIST_INDEX(taken)][dst];
    }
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
    const int mover = side;
    const int opponent = 1 - mover;
    const uint8_t* known = attackState();
    const int src = CCStatic::SRC(mv);
    const int dst = CCStatic::DST(mv);
    const bool kingMoves = (squares[src] & 7) == CCStatic::PIECE_KING;
    historyKeys[n] = zobristKey;
    historySaved[n] = {zobristLock, redValue, blackValue};
    historyMoves[n] = mv;
    const uint8_t taken = movePiece(mv);
    historyCaptured[n] = taken;
    const bool selfAttacked = known[mover] == kSafe && !kingMoves
                                  ? attackedAfter<false>(mover, src, dst, -1)
                                  : kingAttacked(mover);
    if (selfAttacked) {
        undoMovePiece(mv, taken);
        assertConsistent("a refused makeMove");
        return false;
    }
    changeSide();
    // Taking a king may change which king of the opponent counts.
    const bool takesKing = taken != 0 && (taken & 7) == CCStatic::PIECE_KING;
    const bool givesCheck = known[opponent] == kSafe && !kingMoves && !takesKing
                                ? attackedAfter<true>(opponent, src, dst, squares[dst] & 7)
                                : kingAttacked(opponent);
    historyChecks[n] = givesCheck ? 1 : 0;
    historyAttacked[n][opponent] = givesCheck ? kAttacked : kSafe;
    historyAttacked[n][mover] = kSafe;
    historyLength = n + 1;
    ++distance;
    assertConsistent("makeMove");
    return true;
}

template <bool kAttackerMoved>
[[gnu::always_inline]] inline bool CCGameData::attackedAfter(int kingSide, int src, int dst,
                                                             int moved) const {
    const int king = kingSquare[kingSide];
    if (king == 0) return false;
    const CCAttacks::Board b = board();
    // Lines change only through a square of the king's rank or file; a
    // knight's leg opens only where the piece left; the piece's own attacks
    // from dst are new when it is the attacker's.
    const unsigned fromSrc = static_cast<unsigned>(src ^ king);
    const unsigned fromDst = static_cast<unsigned>(dst ^ king);
    const bool rankTouched = ((fromSrc & 0xF0) == 0) | ((fromDst & 0xF0) == 0);
    const bool fileTouched = ((fromSrc & 0x0F) == 0) | ((fromDst & 0x0F) == 0);
    const bool legOpened = CCStatic::LEGAL_SPAN_MAP[src - king + 256] == 2;
    if ((rankTouched && CCAttacks::alongRank(b, king, kingSide)) ||
        (fileTouched && CCAttacks::alongFile(b, king, kingSide)) ||
        (legOpened && CCAttacks::byKnightOverLeg(b, king, kingSide, src))) {
        return true;
    }
    if constexpr (kAttackerMoved) {
        return (moved == CCStatic::PIECE_KNIGHT && CCAttacks::byKnight(b, king, kingSide)) ||
               (moved == CCStatic::PIECE_PAWN && CCAttacks::byPawn(b, king, kingSide));
    }
    return false;
}

inline void CCGameData::undoMakeMove() {
    const int n = --historyLength;
    --distance;
    side = static_cast<uint8_t>(1 - side);
    const uint16_t mv = historyMoves[n];
    const uint8_t captured = historyCaptured[n];
    const uint8_t src = CCStatic::SRC(mv);
    const uint8_t dst = CCStatic::DST(mv);
    const uint8_t pc = squares[dst];
    if ((pc & 7) == CCStatic::PIECE_KING ||
        (captured != 0 && (captured & 7) == CCStatic::PIECE_KING)) {
        // The general path keeps the king squares exact.
        undoMovePiece(mv, captured);
    } else {
        squares[src] = pc;
        squares[dst] = captured;
        toggle(src);
        if (captured == 0) toggle(dst);
    }
    zobristKey = historyKeys[n];
    zobristLock = historySaved[n].lock;
    redValue = historySaved[n].red;
    blackValue = historySaved[n].black;
    assertConsistent("undoMakeMove");
}

inline void CCGameData::nullMove() {
    const int n = historyLength;
    // The board does not change, and with it neither king's state.
    historyAttacked[n][0] = attackState()[0];
    historyAttacked[n][1] = attackState()[1];
    historyKeys[n] = zobristKey;
    changeSide();
    historyCaptured[n] = 0;
    historyMoves[n] = 0;
    historyChecks[n] = 0;
    historyLength = n + 1;
    ++distance;
    assertConsistent("nullMove");
}

inline void CCGameData::undoNullMove() {
    --historyLength;
    --distance;
    changeSide();
    assertConsistent("undoNullMove");
}

inline int CCGameData::evaluate() const {
    const int v = (side == CCStatic::SIDE_RED ? redValue - blackValue : blackValue - redValue) +
                  CCStatic::ADVANCED_VALUE;
    return v == drawValue() ? v - 1 : v;
}
