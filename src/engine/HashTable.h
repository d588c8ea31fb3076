#pragma once

#include <cstdint>
#include <memory>

#include "engine/Static.h"

// One transposition-table entry, 12 bytes:
//
//   | byte 0    | byte 1     | bytes 2-3 | bytes 4-7  | bytes 8-11 |
//   | entryFlag | entryDepth | entryMove | entryValue | entryLock  |
//
// entryFlag 0 marks an empty entry; otherwise HASH_ALPHA (upper bound),
// HASH_BETA (lower bound) or HASH_PV (exact). entryLock is the zobristLock of
// the stored position and is what a probe compares.
struct HashEntry {
    int8_t entryFlag;
    int8_t entryDepth;
    uint16_t entryMove;
    int32_t entryValue;
    uint32_t entryLock;
};
static_assert(sizeof(HashEntry) == 12);

// A two-way table: a position's first slot is zobristKey & HASH_MAPPING_MASK
// in the lower half, its partner lies TABLE_DISTANCE entries further in the
// upper half. Deep entries keep the first slot; the partner is always
// overwritten, so a bucket never needs a replacement search.
class CCHashTable {
public:
    static constexpr int HASH_SIZE = CCStatic::HASH_SIZE;
    static constexpr int TABLE_DISTANCE = HASH_SIZE / 2;
    static constexpr int HASH_MAPPING_MASK = TABLE_DISTANCE - 1;

    CCHashTable() : entries(new HashEntry[HASH_SIZE]) { resetHash(); }

    void resetHash();

    // Asks the cache for both slots of a key ahead of the probe: the table
    // is far larger than the caches, and the probe follows a move later.
    void prefetch(uint32_t key) const {
        const HashEntry* first = &entries[key & HASH_MAPPING_MASK];
        __builtin_prefetch(first);
        __builtin_prefetch(first + TABLE_DISTANCE);
    }

    std::unique_ptr<HashEntry[]> entries;
};
