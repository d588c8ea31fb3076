#include "game/StartingPositions.h"

#include "game/GameMode.h"
#include "runtime/Log.h"

const char kFullFen[kFenSlotSize] = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

const char kendfens_basics[kInitEndgameBasic][kFenSlotSize] = {
    "1R4b2/2P1a2R1/3kba3/9/9/9/9/6n2/1r5r1/4K1p2 w",
    "4kab2/3ra4/4b4/1R3N3/9/9/9/9/4r4/5K3 w",
    "4ka3/3P1P3/4b4/9/9/9/9/9/3p2p2/4K4 w",
    "2baknb2/4a4/4R4/9/9/9/1r2C4/3pC4/4r4/3K5 w",
    "3ak1NrC/4a4/4b4/9/9/9/9/9/2p1r4/3K5 w",
    "9/3k5/6N2/9/1R7/9/9/3r5/4p4/5K3 w",
    "4kab2/1N2a4/4b4/3N5/9/9/6n1r/4B4/4A4/2BA1K3 w",
    "3k3C1/4c4/3P1a1N1/9/9/9/9/9/4r4/3p1K3 w",
    "3ak4/4a1P2/9/9/9/9/9/5r3/9/4K3R w",
    "2n1k4/2P1a4/1C1r1a3/9/9/9/9/9/9/4K4 w",
};

const char kendfens_seniors[kInitEndgameSenior][kFenSlotSize] = {
#include "game/SeniorEndgames.inc"
};

const EndgameMate kSeniorMates[kInitEndgameSenior] = {
#include "game/SeniorMateLengths.inc"
};

const char kendfens_classics[kEndgameClassicCount][kFenSlotSize] = {
    "4rk3/3P5/4bP3/9/9/8P/9/1p2p2C1/3p1p3/4K1RR1 w",
    "3ak4/4a4/4b4/9/2p6/5R2P/9/9/4p1p2/5K2R w",
    "2bak4/4a4/4b4/9/6NRR/2B6/1rP1P4/3pB4/4p4/3K5 w",
    "4k4/9/3aP3b/p8/9/6n2/2P3p2/4R4/3p1p3/4K4 w",
};

namespace {

int checkedLadderIndex(int index, int size, const char* ladder) {
    if (index >= 0 && index < size) return index;
    rt::log("ladder index %d of the %s ladder is outside 0-%d; starting at 0", index, ladder,
            size - 1);
    return 0;
}

}  // namespace

const char* startingFen(int32_t mode, int basicLadderIndex, int seniorLadderIndex) {
    if ((mode >= kModePrimary && mode <= kModeSuper) || mode == kModeTwoPlayers) return kFullFen;
    switch (mode) {
        case kModeEndGameBasic:
            return kendfens_basics[checkedLadderIndex(basicLadderIndex, kInitEndgameBasic,
                                                      "basic")];
        case kModeEndGameSenior:
            // The closing empty entry is not a position.
            return kendfens_seniors[checkedLadderIndex(seniorLadderIndex, kInitEndgameSenior - 1,
                                                       "senior")];
        case kModeEndGameQyxl:
        case kModeEndGameYmct:
        case kModeEndGameQldx:
            return kendfens_classics[mode - kModeEndGameQxjh];
        default:
            return kendfens_classics[0];
    }
}
