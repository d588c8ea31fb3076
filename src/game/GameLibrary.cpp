#include "game/GameLibrary.h"

#include <algorithm>
#include <ctime>

#include "game/EntryFields.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

constexpr std::string_view kVersion = "1";
constexpr const char* kIdsKey = "library_ids";
constexpr const char* kNextIdKey = "library_next_id";
constexpr const char* kSideLetters = "rbx";

std::string entryKey(int32_t id) {
    return "library_game_" + std::to_string(id);
}

// The ids in the order the games came; an unreadable word is left out.
std::vector<int32_t> storedIds() {
    std::vector<int32_t> ids;
    const std::string text = rt::settings().getString(kIdsKey, "");
    if (text.empty()) return ids;
    for (std::string_view word : entryFields(text, ' ')) {
        int32_t id = 0;
        if (readEntryNumber(word, id)) ids.push_back(id);
    }
    return ids;
}

std::string idsText(const std::vector<int32_t>& ids) {
    std::string text;
    for (int32_t id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
    return text;
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// A field may not hold the separators of the entry.
std::string fieldText(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ';' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

bool knownResult(std::string_view result) {
    return result == "1-0" || result == "0-1" || result == "1/2-1/2" || result == "*";
}

}  // namespace

std::string libraryEntryText(const LibraryGame& game) {
    return std::string(kVersion) + ";" + fieldText(game.date) + ";" + std::to_string(game.mode) +
           ";" + kSideLetters[static_cast<int>(game.side)] + ";" + game.result + ";" +
           fieldText(game.rules) + ";" + fieldText(game.fen) + ";" + iccsListText(game.moves);
}

std::optional<LibraryGame> readLibraryEntry(std::string_view text, std::string& why) {
    const std::vector<std::string_view> parts = entryFields(text, ';');
    if (parts.size() != 8 || parts[0] != kVersion) {
        why = "not a library entry of this version";
        return std::nullopt;
    }
    LibraryGame game;
    game.date = parts[1];
    const size_t side = std::string_view(kSideLetters).find(parts[3]);
    if (!readEntryNumber(parts[2], game.mode) || parts[3].size() != 1 ||
        side == std::string::npos || !knownResult(parts[4])) {
        why = "unreadable mode, side or result";
        return std::nullopt;
    }
    game.side = static_cast<PlayerSide>(side);
    game.result = parts[4];
    game.rules = parts[5];
    game.fen = parts[6];
    std::string bad;
    auto moves = readIccsList(parts[7], bad);
    if (!moves) {
        why = "unreadable move \"" + bad + "\"";
        return std::nullopt;
    }
    game.moves = std::move(*moves);
    return game;
}

int32_t addToLibrary(LibraryGame game) {
    rt::Settings& store = rt::settings();
    if (game.date.empty()) game.date = utcNow();
    if (!knownResult(game.result)) game.result = "*";
    std::vector<int32_t> ids = storedIds();
    // A damaged counter must not give the id of a game kept.
    const int32_t newest = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    game.id = std::max(store.getInt(kNextIdKey, 1), newest + 1);
    std::vector<int32_t> dropped;
    while (static_cast<int>(ids.size()) >= kLibraryCapacity) {
        dropped.push_back(ids.front());
        ids.erase(ids.begin());
    }
    ids.push_back(game.id);
    store.change([&] {
        store.setString(entryKey(game.id), libraryEntryText(game));
        for (int32_t id : dropped) store.setString(entryKey(id), "");
        store.setString(kIdsKey, idsText(ids));
        store.setInt(kNextIdKey, game.id + 1);
    });
    return game.id;
}

std::optional<LibraryGame> libraryGame(int32_t id) {
    const std::string text = rt::settings().getString(entryKey(id), "");
    std::string why = "no entry";
    std::optional<LibraryGame> game = text.empty() ? std::nullopt : readLibraryEntry(text, why);
    if (!game) {
        rt::log("library: game %d left out: %s", id, why.c_str());
        return std::nullopt;
    }
    game->id = id;
    return game;
}

std::vector<LibraryGame> libraryGames() {
    std::vector<LibraryGame> games;
    const std::vector<int32_t> ids = storedIds();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        if (std::optional<LibraryGame> game = libraryGame(*id)) games.push_back(std::move(*game));
    }
    return games;
}

bool deleteFromLibrary(int32_t id) {
    std::vector<int32_t> ids = storedIds();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return false;
    ids.erase(at);
    rt::Settings& store = rt::settings();
    store.change([&] {
        store.setString(entryKey(id), "");
        store.setString(kIdsKey, idsText(ids));
    });
    return true;
}

std::string libraryPgn(const LibraryGame& game, RecordTags tags) {
    if (tags.date.empty()) {
        // PGN dates read "2027.01.02".
        tags.date = game.date.substr(0, 10);
        std::replace(tags.date.begin(), tags.date.end(), '-', '.');
    }
    return pgnText(tags, {game.fen, game.moves, game.result});
}
