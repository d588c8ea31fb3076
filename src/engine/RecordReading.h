#pragma once

// A game record as it comes from another program, a book or a friend: the
// game's own PGN, PGN of other programs (tag pairs, a FEN tag, comments,
// variations, numbered moves in any form MoveReading knows), a bare list of
// moves, or a FEN alone. A record is read whole or not at all: the first
// move that does not replay is named, and no part of the game is kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RecordedGame {
    std::string fen;  // the start, the standard opening when the record gives none
    std::vector<uint16_t> moves;
};

struct RecordProblem {
    // The number of the move that does not replay, counted from 1 over the
    // moves of the record; 0 when the record fails before its moves (its FEN).
    int moveNumber = 0;
    std::string moveText;  // as written in the record
    std::string why;       // one line for the player or the log
};

struct RecordReading {
    bool ok = false;
    RecordedGame game;      // when ok
    RecordProblem problem;  // when not
};

// The moves of text played from fen, which must be a possible position:
// tokens separated by blanks, move numbers ("12.", "12...", "…"), results,
// comments and variations ignored.
RecordReading readMoveList(const std::string& fen, std::string_view text);

// A whole record; its FEN tag, or a FEN on its first line, is the start.
RecordReading readRecord(std::string_view text);
