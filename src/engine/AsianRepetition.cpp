#include "engine/AsianRepetition.h"

#include "engine/ChaseTargets.h"
#include "engine/GameData.h"

using namespace CCStatic;

namespace {

// The history entry where the stretch starts: the move made from the
// `earlier`-th previous occurrence of the position; -1 when there is none.
int stretchStart(const CCGameData& pos, int earlier) {
    auto endsStretch = [&pos](int entry) {
        return entry < 0 || pos.historyMoves[entry] == 0 || pos.historyCaptured[entry] != 0;
    };
    int left = earlier;
    for (int i = pos.historyLength - 1; !endsStretch(i); --i) {
        const bool ownMove = ((pos.historyLength - 1 - i) & 1) == 1;
        if (ownMove && pos.historyKeys[i] == pos.zobristKey && --left == 0) return i;
    }
    return -1;
}

// One side's play so far in the stretch.
struct SidePlay {
    bool allChecks = true;
    bool allAttacks = true;
    bool targetsChosen = false;
    // The opponent's pieces chased by every chasing move so far, on the
    // squares they stand on now.
    SquareSet targets;

    void add(bool check, const SquareSet& chased) {
        if (check) return;
        allChecks = false;
        targets = targetsChosen ? targets & chased : chased;
        targetsChosen = true;
        if (targets.none()) allAttacks = false;
    }
    // A chased piece that flees is still the same target.
    void follow(int src, int dst) {
        if (!targets.test(src)) return;
        targets.reset(src);
        targets.set(dst);
    }
    Perpetual verdict() const {
        if (allChecks) return Perpetual::Check;
        return allAttacks ? Perpetual::Chase : Perpetual::None;
    }
};

// The pieces that the move just made to `dst` chases: those chased after it
// and not before, and every piece the moved piece attacks from there, since
// moving a piece to keep up its attack renews the chase. A move out of check
// chases with the moved piece only: the captures it makes legal again, by
// taking the king out of check, are no new attacks.
SquareSet newChases(CCGameData& pos, const SquareSet& before, int dst, bool outOfCheck) {
    const SquareSet moved = chaseTargetsOfMover(pos, dst);
    return outOfCheck ? moved : (chaseTargetsOfMover(pos) & ~before) | moved;
}

}  // namespace

RepetitionRuling judgeAsianRepetition(CCGameData& pos, int earlier) {
    const int start = stretchStart(pos, earlier);
    if (start < 0) return {};
    const int length = pos.historyLength - start;
    uint16_t moves[MAX_MOVES];
    for (int k = 0; k < length; ++k) moves[k] = pos.historyMoves[start + k];
    for (int k = 0; k < length; ++k) pos.undoMakeMove();

    SidePlay play[2];
    for (int k = 0; k < length; ++k) {
        const int mover = pos.side;
        const bool outOfCheck = pos.inCheck();
        const SquareSet before = outOfCheck ? SquareSet() : chaseTargets(pos);
        pos.makeMove(moves[k]);
        play[1 - mover].follow(SRC(moves[k]), DST(moves[k]));
        play[mover].add(pos.inCheck(), newChases(pos, before, DST(moves[k]), outOfCheck));
    }
    RepetitionRuling ruling;
    ruling.repeated = true;
    ruling.sideToMove = play[pos.side].verdict();
    ruling.opponent = play[1 - pos.side].verdict();
    return ruling;
}

int asianRepetitionValue(CCGameData& pos) {
    const RepetitionRuling ruling = judgeAsianRepetition(pos, 1);
    if (!ruling.repeated) return 0;
    if (ruling.sideToMoveLoses()) return pos.banValue();
    if (ruling.opponentLoses()) return -pos.banValue();
    return pos.drawValue();
}
