#include "engine/HashTable.h"

#include <cstring>

void CCHashTable::resetHash() {
    std::memset(entries.get(), 0, sizeof(HashEntry) * HASH_SIZE);
}
