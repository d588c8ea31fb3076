#pragma once

// One search of a game, set up exactly as the engine interface sets it up
// (the FEN, then every move of the list that can be played), but reporting
// the figures of the search as well as its move.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Level.h"

struct SearchLimit {
    long milliseconds = 0;  // budget as the game gives it; about half is used
    int depth = 0;          // > 0: search to this depth, without a clock
    int level = FULL_STRENGTH;
};

struct SearchReport {
    uint16_t move = 0;  // 0 when the side to move has no legal move
    int depth = 0;
    int score = 0;
    uint64_t nodes = 0;
    int64_t milliseconds = 0;
};

class CCEngine;

SearchReport searchGame(CCEngine& engine, const std::string& fen,
                        const std::vector<uint16_t>& moves, const SearchLimit& limit);
