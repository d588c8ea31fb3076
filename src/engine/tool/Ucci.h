#pragma once

// The UCCI protocol over text streams, so that Xiangqi GUIs and match
// managers can drive the engine: ucci/ucciok, isready/readyok, position
// (fen or startpos, with moves), go (depth, movetime or time), bestmove and
// quit. Every line is answered before the next one is read; the search runs
// on the loop's thread. An unknown or malformed command is answered with an
// "info string" line and otherwise ignored.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

class UcciLoop {
public:
    explicit UcciLoop(std::ostream& out);

    // Handles one line; false once the loop is over (quit).
    bool handle(std::string_view line);

private:
    void position(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    void info(const std::string& text);

    std::ostream& out;
    std::unique_ptr<CCEngine> engine;
    std::string fen;
    std::vector<uint16_t> moves;
};

// Reads commands until quit or the end of the input.
void runUcci(std::istream& in, std::ostream& out);
