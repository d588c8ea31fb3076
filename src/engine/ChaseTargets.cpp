#include "engine/ChaseTargets.h"

#include "engine/GameData.h"

using namespace CCStatic;

namespace {

// Only the order matters: it decides when taking back an attacker costs the
// target more than it wins.
constexpr int kWorth[7] = {
    100,  // king
    2,    // advisor
    2,    // elephant
    4,    // horse
    9,    // chariot
    4,    // cannon
    1,    // soldier
};

int typeAt(const CCGameData& pos, int sq) {
    return pos.squares[sq] & 7;
}

bool attackerMayChase(int type) {
    return type != PIECE_KING && type != PIECE_PAWN;
}

bool mayBeChased(const CCGameData& pos, int sq) {
    const int type = typeAt(pos, sq);
    const int owner = pos.squares[sq] >> 4;
    if (type == PIECE_KING) return false;
    return type != PIECE_PAWN || !HOME_HALF(sq, owner);
}

// Whether the side to move can legally capture on sq.
bool canCapture(CCGameData& pos, int sq) {
    uint16_t moves[MAX_GEN_MOVES];
    int32_t scores[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves, scores);
    for (int i = 0; i < count; ++i) {
        if (DST(moves[i]) != sq || !pos.makeMove(moves[i])) continue;
        pos.undoMakeMove();
        return true;
    }
    return false;
}

// After the side to move takes on dst with `capture`: can the other side
// take back? False, with nothing changed, when the capture is illegal.
bool legalCapture(CCGameData& pos, uint16_t capture, bool* recaptured) {
    if (!pos.makeMove(capture)) return false;
    *recaptured = canCapture(pos, DST(capture));
    pos.undoMakeMove();
    return true;
}

// The target on dst may take the attacker on src (the side to move) back
// without losing by it.
bool offeredExchange(CCGameData& pos, int src, int dst) {
    const uint16_t back = MOVE(dst, src);
    pos.nullMove();
    bool protectedAttacker = false;
    const bool takes = pos.legalMove(back) && legalCapture(pos, back, &protectedAttacker);
    pos.undoNullMove();
    if (!takes) return false;
    return !protectedAttacker || kWorth[typeAt(pos, src)] >= kWorth[typeAt(pos, dst)];
}

bool chases(CCGameData& pos, uint16_t capture) {
    const int src = SRC(capture);
    const int dst = DST(capture);
    const int attacker = typeAt(pos, src);
    if (!attackerMayChase(attacker) || !mayBeChased(pos, dst)) return false;
    bool protectedTarget = false;
    if (!legalCapture(pos, capture, &protectedTarget)) return false;
    const bool chariotByMinor =
        typeAt(pos, dst) == PIECE_ROOK && (attacker == PIECE_KNIGHT || attacker == PIECE_CANNON);
    if (protectedTarget && !chariotByMinor) return false;
    return !offeredExchange(pos, src, dst);
}

}  // namespace

SquareSet chaseTargets(CCGameData& pos, int from) {
    uint16_t moves[MAX_GEN_MOVES];
    int32_t scores[MAX_GEN_MOVES];
    const int count = pos.genMoves(moves, scores);
    SquareSet targets;
    for (int i = 0; i < count; ++i) {
        if (from != 0 && SRC(moves[i]) != from) continue;
        if (!targets.test(DST(moves[i])) && chases(pos, moves[i])) targets.set(DST(moves[i]));
    }
    return targets;
}

SquareSet chaseTargetsOfMover(CCGameData& pos, int from) {
    pos.nullMove();
    const SquareSet targets = chaseTargets(pos, from);
    pos.undoNullMove();
    return targets;
}
