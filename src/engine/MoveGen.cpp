#include <bit>

#include "engine/GameData.h"

using namespace CCStatic;

namespace {

// One generator for both modes, so that the full and the capture list share
// their order exactly and neither pays for the other's tests.
template <bool kCaptures>
int generate(const CCAttacks::Board& board, int side, uint16_t* moves, int32_t* scores) {
    const uint8_t* squares = board.squares;
    const int selfTag = SIDE_TAG(side);
    const int oppTag = OPP_SIDE_TAG(side);
    int count = 0;

    auto acceptable = [&](int dst) {
        return kCaptures ? (squares[dst] & oppTag) != 0 : (squares[dst] & selfTag) == 0;
    };
    auto add = [&](int src, int dst, int attacker) {
        if constexpr (kCaptures) scores[count] = MVV[squares[dst]] - LVA[attacker];
        moves[count++] = MOVE(src, dst);
    };

    // Squares outside the playing area are always empty, so visiting the
    // occupied squares rank by rank, lowest file first, keeps the ascending
    // order of a full scan.
    for (int rank = RANK_TOP; rank <= RANK_BOTTOM; ++rank) {
        for (uint32_t occupied = board.rankBits[rank]; occupied != 0; occupied &= occupied - 1) {
            const int src = rank * 16 + std::countr_zero(occupied);
            const int pc = squares[src];
            if ((pc & selfTag) == 0) continue;
            const int type = pc - selfTag;
            switch (type) {
                case PIECE_KING:
                    for (int d : KING_DELTA) {
                        const int dst = src + d;
                        if (IN_FORT(dst) && acceptable(dst)) add(src, dst, type);
                    }
                    break;
                case PIECE_ADVISOR:
                    for (int d : ADVISOR_DELTA) {
                        const int dst = src + d;
                        if (IN_FORT(dst) && acceptable(dst)) add(src, dst, type);
                    }
                    break;
                case PIECE_BISHOP:
                    for (int d : ADVISOR_DELTA) {
                        const int eye = src + d;
                        if (!IN_BOARD(eye) || !HOME_HALF(eye, side) || squares[eye] != 0) continue;
                        const int dst = eye + d;
                        if (acceptable(dst)) add(src, dst, type);
                    }
                    break;
                case PIECE_KNIGHT:
                    for (int i = 0; i < 4; ++i) {
                        if (squares[src + KING_DELTA[i]] != 0) continue;
                        for (int j = 2 * i; j <= 2 * i + 1; ++j) {
                            const int dst = src + KNIGHT_DELTA[j];
                            if (IN_BOARD(dst) && acceptable(dst)) add(src, dst, type);
                        }
                    }
                    break;
                case PIECE_ROOK:
                    for (int i = 0; i < 4; ++i) {
                        if constexpr (kCaptures) {
                            // Only the nearest piece matters, and the bits give it.
                            const int target = CCAttacks::lineFrom(board, src, i).first;
                            if (target != 0 && (squares[target] & oppTag) != 0) {
                                add(src, target, type);
                            }
                        } else {
                            const int d = KING_DELTA[i];
                            int dst = src + d;
                            for (; IN_BOARD(dst) && squares[dst] == 0; dst += d)
                                add(src, dst, type);
                            if (IN_BOARD(dst) && (squares[dst] & oppTag) != 0) add(src, dst, type);
                        }
                    }
                    break;
                case PIECE_CANNON:
                    // The nearest piece is the screen; the capture is the one behind it.
                    for (int i = 0; i < 4; ++i) {
                        if constexpr (kCaptures) {
                            const int target = CCAttacks::lineFrom(board, src, i).second;
                            if (target != 0 && (squares[target] & oppTag) != 0) {
                                add(src, target, type);
                            }
                        } else {
                            const int d = KING_DELTA[i];
                            int dst = src + d;
                            for (; IN_BOARD(dst) && squares[dst] == 0; dst += d)
                                add(src, dst, type);
                            if (!IN_BOARD(dst)) continue;
                            for (dst += d; IN_BOARD(dst) && squares[dst] == 0; dst += d) {
                            }
                            if (IN_BOARD(dst) && (squares[dst] & oppTag) != 0) add(src, dst, type);
                        }
                    }
                    break;
                case PIECE_PAWN: {
                    const int forward = SQUARE_FORWARD(src, side);
                    if (IN_BOARD(forward) && acceptable(forward)) add(src, forward, type);
                    if (!HOME_HALF(src, side)) {
                        if (IN_BOARD(src - 1) && acceptable(src - 1)) add(src, src - 1, type);
                        if (IN_BOARD(src + 1) && acceptable(src + 1)) add(src, src + 1, type);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    return count;
}

}  // namespace

int CCGameData::genMoves(uint16_t* moves, int32_t* scores) const {
    return scores == nullptr ? generate<false>(board(), side, moves, nullptr)
                             : generate<true>(board(), side, moves, scores);
}

bool CCGameData::legalMove(uint16_t mv) const {
    const int src = SRC(mv);
    const int dst = DST(mv);
    const int selfTag = SIDE_TAG(side);
    const int pcSrc = squares[src];
    // Step 1. Own piece on the source, none on the destination.
    if ((pcSrc & selfTag) == 0 || (squares[dst] & selfTag) != 0) return false;
    // Step 2. The movement rule of the piece.
    switch (pcSrc - selfTag) {
        case PIECE_KING:
            return IN_FORT(dst) && LEGAL_SPAN_MAP[dst - src + 256] == 1;
        case PIECE_ADVISOR:
            return IN_FORT(dst) && LEGAL_SPAN_MAP[dst - src + 256] == 2;
        case PIECE_BISHOP:
            return SAME_HALF(src, dst) && LEGAL_SPAN_MAP[dst - src + 256] == 3 &&
                   squares[(src + dst) >> 1] == 0;
        case PIECE_KNIGHT: {
            const int pin = KNIGHT_PIN_MAP[dst - src + 256];
            return pin != 0 && squares[(src + pin) & 0xFF] == 0;
        }
        case PIECE_ROOK:
        case PIECE_CANNON: {
            int step;
            if (SAME_RANK(src, dst)) {
                step = dst > src ? 1 : -1;
            } else if (SAME_FILE(src, dst)) {
                step = dst > src ? 16 : -16;
            } else {
                return false;
            }
            int sq = src + step;
            while (sq != dst && squares[sq] == 0) sq += step;
            if (sq == dst) return squares[dst] == 0 || pcSrc - selfTag == PIECE_ROOK;
            if (squares[dst] == 0 || pcSrc - selfTag != PIECE_CANNON) return false;
            for (sq += step; sq != dst && squares[sq] == 0; sq += step) {
            }
            return sq == dst;
        }
        case PIECE_PAWN:
            if (!HOME_HALF(dst, side) && (dst == src + 1 || dst == src - 1)) return true;
            return dst == SQUARE_FORWARD(src, side);
        default:
            return false;
    }
}

bool CCGameData::isMate() {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = genMoves(moves);
    for (int i = 0; i < count; ++i) {
        const uint8_t taken = movePiece(moves[i]);
        const bool stillAttacked = checked();
        undoMovePiece(moves[i], taken);
        if (!stillAttacked) return false;
    }
    return true;
}
