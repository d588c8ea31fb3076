#include "FuzzEntries.h"

#include <array>

namespace fuzz {

namespace {

constexpr std::array kEntries = {
    NamedEntry{"fen", fen},
    NamedEntry{"engine_moves", engineMoves},
    NamedEntry{"game_record", gameRecord},
    NamedEntry{"param_collection", paramCollection},
    NamedEntry{"macros", macros},
    NamedEntry{"value_text", valueText},
    NamedEntry{"action_description", actionDescription},
    NamedEntry{"purchase_text", purchaseText},
    NamedEntry{"json_node", jsonNode},
    NamedEntry{"xml_layout", xmlLayout},
    NamedEntry{"language_pack", languagePack},
    NamedEntry{"sprite_sheet", spriteSheet},
};

}  // namespace

std::span<const NamedEntry> entries() {
    return kEntries;
}

Entry entryNamed(std::string_view name) {
    for (const NamedEntry& entry : kEntries)
        if (entry.name == name) return entry.run;
    return nullptr;
}

}  // namespace fuzz
