#pragma once

// Reading a game as a user writes it on the command line or in the UCCI
// loop: a FEN (or "startpos") and ICCS moves. Unlike the engine interface,
// which quietly falls back to the standard opening, these readers say what
// is wrong so that the user can fix the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameText {
    std::string fen;
    std::vector<uint16_t> moves;
};

// The FEN itself (with H and E read as N and B), or the standard opening for
// "startpos". On failure the reason goes to error.
std::optional<std::string> readFen(std::string_view text, std::string& error);

// Moves separated by blanks; an empty text is an empty list.
std::optional<std::vector<uint16_t>> readMoves(std::string_view text, std::string& error);

// Whether a game is short enough to be judged or searched (the engine
// interface refuses longer ones); otherwise the reason goes to error.
bool searchable(const std::vector<uint16_t>& moves, std::string& error);

// Whether every move of the list can be played in turn from the FEN (the
// engine interface would skip one that cannot and answer for another game);
// otherwise the first one that cannot, and why, goes to error.
bool playable(const std::string& fen, const std::vector<uint16_t>& moves, std::string& error);

// A FEN, "startpos" and a move list read together: the strict form of what
// the engine interface rebuilds, for every command that names a game.
std::optional<GameText> readGame(std::string_view fen, std::string_view moves, std::string& error);

// readGame for a game of any length: when it has more moves than the engine's
// history holds, the position MAX_GAME_MOVES plies before its end becomes
// the start (a repetition of a position older than that is not seen).
std::optional<GameText> readLongGame(std::string_view fen, std::string_view moves,
                                     std::string& error);
