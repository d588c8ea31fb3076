#include "ProfileDump.h"

#include <rapidjson/document.h>

#include <mutex>

#include "engine/Notation.h"
#include "game/SavedGame.h"
#include "runtime/ResourcePath.h"
#include "runtime/Settings.h"

ProfileValues profileOf(const std::string& dumpLine) {
    rapidjson::Document document;
    document.Parse(dumpLine.c_str());
    ProfileValues values;
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("profile"))
        return values;
    // A const object: the library's non-const member iterators compare
    // ambiguously in C++20.
    const rapidjson::Value& profile = document["profile"];
    for (const auto& member : profile.GetObject()) {
        const rapidjson::Value& value = member.value;
        values[member.name.GetString()] = value.IsBool()    ? (value.GetBool() ? "true" : "false")
                                          : value.IsInt64() ? std::to_string(value.GetInt64())
                                                            : "?";
    }
    return values;
}

std::string savedMovesOf(const std::string& dumpLine) {
    rapidjson::Document document;
    document.Parse(dumpLine.c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("resumable") ||
        !document["resumable"].GetBool() || !document.HasMember("moves"))
        return {};
    std::string moves;
    for (const auto& move : document["moves"].GetArray())
        moves += (moves.empty() ? "" : " ") + std::string(move.GetString());
    return moves;
}

std::string savedMovesIn(const std::filesystem::path& profile) {
    // The store of this process is one: runs checked side by side take turns.
    static std::mutex storeInUse;
    const std::lock_guard lock(storeInUse);
    if (!rt::settings().open(rt::settingsFileIn(profile))) return "(unreadable store)";
    const std::string text = rt::settings().getString(kSavedGameKey, "");
    rt::settings().close();
    if (text.empty()) return {};
    std::string why;
    const std::optional<SavedGame> game = readSavedGame(text, why);
    if (!game) return "(" + why + ")";
    std::string moves;
    for (uint16_t move : game->moves) moves += (moves.empty() ? "" : " ") + moveToIccs(move);
    return moves;
}
