#include "engine/GameData.h"

using namespace CCStatic;

int8_t CCGameData::repStatus(int8_t count) const {
    int i = historyLength - 1;
    // A capture, a null move or the start of the history ends the stretch
    // that can repeat.
    auto endsStretch = [this](int entry) {
        return entry < 0 || historyMoves[entry] == 0 || historyCaptured[entry] != 0;
    };
    if (endsStretch(i)) return 0;
    bool own = false;
    bool ownCheck = true;
    bool oppCheck = true;
    int left = count;
    for (;;) {
        if (own) {
            ownCheck = ownCheck && historyChecks[i] != 0;
            if (historyKeys[i] == zobristKey && --left == 0) {
                return static_cast<int8_t>(1 + (ownCheck ? 2 : 0) + (oppCheck ? 4 : 0));
            }
        } else {
            oppCheck = oppCheck && historyChecks[i] != 0;
        }
        --i;
        own = !own;
        if (endsStretch(i)) return 0;
    }
}

int CCGameData::repValue(int8_t status) const {
    const int v = ((status & 2) != 0 ? banValue() : 0) + ((status & 4) != 0 ? -banValue() : 0);
    return v == 0 ? drawValue() : v;
}
