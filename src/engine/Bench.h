#pragma once

// The fixed search benchmark. Its total node count is a signature of the
// search tree: the same on every run and machine, and changed only by a
// change of what the search does (not of how fast it does it).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/RuleSet.h"

struct BenchPosition {
    const char* fen;
    int depth;
};

struct BenchLine {
    const char* fen;
    int depth;
    uint64_t nodes;
    uint16_t move;
};

struct BenchResult {
    std::vector<BenchLine> lines;
    uint64_t nodes = 0;
    int64_t milliseconds = 0;
};

std::span<const BenchPosition> benchPositions();

// Searches every bench position to its depth with fresh tables, scoring
// repetitions by the given rules.
BenchResult runBench(RuleSet rules = RuleSet::Game);
