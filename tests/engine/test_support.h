#pragma once

// Small helpers shared by the engine tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "engine/Notation.h"

namespace engine_test {

inline constexpr const char* kStartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

constexpr uint8_t square(int rank, int file) {
    return static_cast<uint8_t>(rank * 16 + file);
}

// A position set up from a FEN (with the standard fallback) and a history
// started there.
inline std::unique_ptr<CCGameData> positionFrom(const char* fen) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen);
    return pos;
}

inline std::string fenOf(const CCGameData& pos) {
    char buffer[128];
    pos.toFen(buffer);
    return buffer;
}

inline std::vector<std::string> iccsList(const uint16_t* moves, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(moveToIccs(moves[i]));
    return out;
}

inline uint16_t mv(const char* iccs) {
    return iccsToMove(iccs);
}

}  // namespace engine_test
