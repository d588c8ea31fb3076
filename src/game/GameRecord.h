#pragma once

// The game record as players read and keep it: the numbered move pairs in
// Chinese or WXF notation, and a Chinese-chess PGN text with ICCS moves.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Game;

// "1. 炮二平五 马８进７", one line per move pair; a game begun by black opens
// with "1. … 马８进７".
std::vector<std::string> recordLines(const Game& game, bool wxf);

// "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
std::string resultText(const Game& game);

struct RecordTags {
    std::string event;
    std::string date;  // "2026.12.24"
    std::string red;
    std::string black;
};

// Tag pairs ([Game "Chinese Chess"], Event, Date, Red, Black, Result, the
// engine's Level, the FEN when the game did not start from the opening,
// [Format "ICCS"]), a blank line, the numbered ICCS moves and the result.
std::string pgnText(const RecordTags& tags, const Game& game);

// Writes the text as a new file in the folder and returns its path; empty
// (with a log line) when it cannot be written.
std::filesystem::path savePgn(const std::filesystem::path& folder, const std::string& text);
