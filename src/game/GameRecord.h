#pragma once

// The game record as players read and keep it: the numbered move pairs in
// Chinese or WXF notation, and a Chinese-chess PGN text with ICCS moves.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RuleSet.h"

class Match;

// "1. 炮二平五 马８进７", one line per move pair; a game begun by black opens
// with "1. … 马８进７".
std::vector<std::string> recordLines(const Match& game, bool wxf);

// "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
std::string resultText(const Match& game);

struct RecordTags {
    std::string event;
    std::string date;  // "2026.12.24"
    std::string red;
    std::string black;
    RuleSet rules = RuleSet::Game;
    std::string level{};  // the engine's, "" for none
};

// Tag pairs ([Game "Chinese Chess"], Event, Date, Red, Black, Result,
// Rules ("game" or "asian"), the engine's Level when there is one, the FEN
// when the game did not start from the opening, [Format "ICCS"]), a blank
// line, the numbered ICCS moves and the result. A game of the board names
// the level its mode plays at, unless two players played it.
std::string pgnText(const RecordTags& tags, const Match& game);

// A game as the record keeps it, apart from the board it was played on.
struct RecordMoves {
    std::string fen;
    std::vector<uint16_t> moves;
    std::string result;  // as resultText gives it
};
// The same text for a game kept elsewhere (the library of games).
std::string pgnText(const RecordTags& tags, const RecordMoves& game);

// Where record files are kept: the player's data folder, the one that
// holds the settings store.
std::filesystem::path recordFolder();

// Writes the text as a new file in the folder and returns its path; empty
// (with a log line) when it cannot be written.
std::filesystem::path savePgn(const std::filesystem::path& folder, const std::string& text);
