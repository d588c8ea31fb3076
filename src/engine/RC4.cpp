#include "engine/RC4.h"

#include <utility>

void CCRC4::initZero() {
    for (int k = 0; k < 256; ++k) stateTable[k] = static_cast<uint32_t>(k);
    int32_t jj = 0;
    for (int k = 0; k < 256; ++k) {
        jj = (jj + static_cast<int32_t>(stateTable[k])) & 0xFF;
        std::swap(stateTable[k], stateTable[jj]);
    }
    i = 0;
    j = 0;
}

uint8_t CCRC4::nextByte() {
    i = (i + 1) & 0xFF;
    j = (j + static_cast<int32_t>(stateTable[i])) & 0xFF;
    std::swap(stateTable[i], stateTable[j]);
    return static_cast<uint8_t>(stateTable[(stateTable[i] + stateTable[j]) & 0xFF]);
}

uint32_t CCRC4::nextInt() {
    const uint32_t b0 = nextByte();
    const uint32_t b1 = nextByte();
    const uint32_t b2 = nextByte();
    const uint32_t b3 = nextByte();
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}
