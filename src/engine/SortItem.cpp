#include "engine/SortItem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Util.h"

using namespace CCStatic;

namespace {

// Above every history score, so that captures come before quiet moves.
constexpr int32_t kCaptureBase = 1 << 30;

}  // namespace

int32_t CCSortItem::orderValue(const CCGameData& pos, uint16_t mv) const {
    const uint8_t victim = pos.squares[DST(mv)];
    if (victim == 0) return std::min(engine->history[mv], kCaptureBase - 1);
    return kCaptureBase + MVV[victim] * 8 - LVA[pos.squares[SRC(mv)] & 7];
}

CCSortItem::CCSortItem(uint16_t hashMove, CCEngine* owner) : engine(owner) {
    CCGameData& pos = *engine->position;
    if (!pos.inCheck()) {
        phase = PHASE_HASH;
        mvHash = hashMove;
        mvKiller1 = engine->killers[pos.distance][0];
        mvKiller2 = engine->killers[pos.distance][1];
        single = false;
        return;
    }
    phase = PHASE_REST;
    mvHash = mvKiller1 = mvKiller2 = 0;
    moveList = engine->moveLists[pos.distance];
    uint16_t generated[MAX_GEN_MOVES];
    const int total = pos.genMoves(generated);
    count = 0;
    for (int i = 0; i < total; ++i) {
        const uint16_t mv = generated[i];
        if (!pos.makeMove(mv)) continue;
        pos.undoMakeMove();
        moveList[count] = mv;
        engine->sortValues[count] = mv == hashMove ? 20000 : engine->history[mv];
        ++count;
    }
    CCUtil::SHELL_SORT(moveList, engine->sortValues, 0, count);
    index = 0;
    single = count == 1;
}

uint16_t CCSortItem::next() {
    const CCGameData& pos = *engine->position;
    switch (phase) {
        case PHASE_HASH:
            phase = PHASE_KILLER_1;
            if (mvHash != 0 && pos.legalMove(mvHash)) return mvHash;
            [[fallthrough]];
        case PHASE_KILLER_1:
            phase = PHASE_KILLER_2;
            if (mvKiller1 != mvHash && mvKiller1 != 0 && pos.legalMove(mvKiller1)) return mvKiller1;
            [[fallthrough]];
        case PHASE_KILLER_2:
            phase = PHASE_GEN_MOVES;
            if (mvKiller2 != mvHash && mvKiller2 != 0 && pos.legalMove(mvKiller2)) return mvKiller2;
            [[fallthrough]];
        case PHASE_GEN_MOVES:
            phase = PHASE_REST;
            moveList = engine->moveLists[pos.distance];
            count = pos.genMoves(moveList);
            for (int i = 0; i < count; ++i) engine->sortValues[i] = orderValue(pos, moveList[i]);
            CCUtil::SHELL_SORT(moveList, engine->sortValues, 0, count);
            index = 0;
            [[fallthrough]];
        case PHASE_REST:
            while (index < count) {
                const uint16_t mv = moveList[index++];
                if (mv != mvHash && mv != mvKiller1 && mv != mvKiller2) return mv;
            }
            return 0;
        default:
            return 0;
    }
}
