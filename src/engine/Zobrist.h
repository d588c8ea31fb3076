#pragma once

#include <cstdint>

// Zobrist key and lock tables, by table index (red type 0-6, black 7 + type)
// and square. The key selects a hash slot and identifies a position in the
// repetition test; the independent lock verifies a hash entry. Entries of
// off-board squares are drawn like the others so that the stream, and with
// it every table word, stays fixed.
class CCZobrist {
public:
    CCZobrist();

    uint32_t playerKey;
    uint32_t playerLock;
    uint32_t keyTable[14][256];
    uint32_t lockTable[14][256];
};
