#pragma once

// The player's library of games: every finished game and every imported
// one, with its date, mode, the side the player took, the result and the
// rule set, kept in the settings store of the profile. Each game is one
// text under a key of its own and the list of keys another text; adding
// and deleting write both in one change of the store, so after a kill the
// library holds the game whole or not at all, like the rest of the profile.
// A damaged entry is left out of the list with one log line; the others
// and the rest of the profile stay as they are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameRecord.h"
#include "game/PlayerSide.h"

// The mode of a game that was not played here.
constexpr int32_t kImportedGameMode = -1;
// The oldest game goes when a new one would pass this many.
constexpr int kLibraryCapacity = 500;

struct LibraryGame {
    int32_t id = 0;    // given by addToLibrary
    std::string date;  // UTC, "2027-01-02 20:40:04"; addToLibrary stamps an empty one
    int32_t mode = kImportedGameMode;
    PlayerSide side = PlayerSide::Red;
    std::string result = "*";  // "1-0", "0-1", "1/2-1/2" or "*", as in PGN
    std::string rules;         // the rule set's name; no ';' or line breaks
    std::string fen;
    std::vector<uint16_t> moves;
};

// "1;DATE;MODE;SIDE;RESULT;RULES;FEN;h2e2 h9g7 ...", and back.
std::string libraryEntryText(const LibraryGame& game);
std::optional<LibraryGame> readLibraryEntry(std::string_view text, std::string& why);

// Keeps the game and gives its id. What the store cannot write at once it
// keeps unsaved and writes with its next retry, as every write of the
// profile.
int32_t addToLibrary(LibraryGame game);
// The games, the newest first.
std::vector<LibraryGame> libraryGames();
std::optional<LibraryGame> libraryGame(int32_t id);
// False when no game has the id.
bool deleteFromLibrary(int32_t id);

// The game as a PGN text of the game's own form; the date tag is the
// game's when tags.date is empty.
std::string libraryPgn(const LibraryGame& game, RecordTags tags);
