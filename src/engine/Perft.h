#pragma once

#include <cstdint>

class CCGameData;

// Legal-move paths of the given length from the position, counted by making
// (and so checking) every move, leaves included. depth 0 counts 1.
uint64_t perft(CCGameData& pos, int depth);
