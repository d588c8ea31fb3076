#include "engine/tool/HashProbe.h"

#include "engine/GameData.h"
#include "engine/HashTable.h"
#include "engine/Notation.h"

using namespace CCStatic;

namespace {

// The slot that holds pos, looked for as the search looks for it.
const HashEntry* storedEntry(const CCHashTable& table, const CCGameData& pos) {
    const uint32_t slot = pos.zobristKey & CCHashTable::HASH_MAPPING_MASK;
    for (const uint32_t at : {slot, slot + CCHashTable::TABLE_DISTANCE}) {
        const HashEntry& entry = table.entries[at];
        if (entry.entryFlag != 0 && entry.entryLock == pos.zobristLock) return &entry;
    }
    return nullptr;
}

}  // namespace

std::string pophashLine(const CCHashTable& table, const CCGameData& pos) {
    std::string line = "pophash";
    const HashEntry* entry = storedEntry(table, pos);
    if (entry == nullptr) return line;
    if (entry->entryMove != 0 && pos.legalMove(entry->entryMove)) {
        line += " bestmove " + moveToIccs(entry->entryMove);
    }
    const std::string bound =
        std::to_string(entry->entryValue) + " depth " + std::to_string(entry->entryDepth);
    if (entry->entryFlag == HASH_BETA || entry->entryFlag == HASH_PV) {
        line += " lowerbound " + bound;
    }
    if (entry->entryFlag == HASH_ALPHA || entry->entryFlag == HASH_PV) {
        line += " upperbound " + bound;
    }
    return line;
}
