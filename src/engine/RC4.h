#pragma once

#include <cstdint>

// The RC4 keystream with an all-zero key. It exists only while the Zobrist
// tables are drawn: the tables must be the same on every run and platform,
// so they come from a fixed, well-known generator rather than a library RNG.
class CCRC4 {
public:
    CCRC4() { initZero(); }

    // Key scheduling with every key byte 0.
    void initZero();
    uint8_t nextByte();
    // Four bytes, the first one drawn in the low byte.
    uint32_t nextInt();

    uint32_t stateTable[256];
    int32_t i = 0;
    int32_t j = 0;
};
