#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// The persistent key/value store of the player's profile: bools, ints and
// texts by key. Every write is its own committed transaction, durable before
// the call returns; reads come from an in-memory copy of the whole store
// (loaded at open, updated by every write), because the profile reads
// several keys every frame.
//
// A store file that cannot be used (not a database, failing its quick check,
// another schema) is moved aside beside itself as NAME.damaged-<UTC time>,
// never deleted, and a fresh store is started.
//
// Safe from any thread; the game uses it from the main thread.
class Settings {
public:
    Settings() = default;
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (or creates) the store file, creating its folder. Returns false
    // when no usable store could be had even after moving a damaged one
    // aside; the values written then live in memory for this run only.
    bool open(const std::filesystem::path& file);
    void close();
    bool isOpen() const;
    std::filesystem::path path() const;

    // A key never written, or written with another type, reads as `fallback`
    // (a type mismatch is logged once per key).
    bool getBool(std::string_view key, bool fallback) const;
    int32_t getInt(std::string_view key, int32_t fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;

    // True once the value is committed to the file. A failed write is logged
    // and the value is still kept for this run.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int32_t value);
    bool setString(std::string_view key, std::string_view value);

    using Value = std::variant<bool, int32_t, std::string>;
    // Several values committed in one transaction: after a crash the file
    // holds all of them or none.
    bool setTogether(std::initializer_list<std::pair<std::string_view, Value>> values);

    // Why a store file could not be used. Only damage moves the file aside;
    // anything else (no permission, a full disk, a lock held elsewhere) leaves
    // it alone, since it may be perfectly good.
    struct OpenProblem {
        bool damaged = false;
        std::string reason;
    };

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    template <class T>
    T read(std::string_view key, T fallback) const;
    bool write(std::string_view key, Value value);
    void remember(std::string_view key, Value value);
    bool store(std::string_view key, const Value& value);
    bool storeTogether(std::initializer_list<std::pair<std::string_view, Value>> values);

    bool openFile(const std::filesystem::path& file, OpenProblem& problem);
    bool loadAll(OpenProblem& problem);
    void closeDatabase();

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Cache cache_;
    mutable std::set<std::string, std::less<>> mismatchLogged_;
    bool unopenedWriteLogged_ = false;
};

// The process-wide store of the player's profile.
Settings& settings();

// Where the store lives inside a data folder (the desktop's user data folder,
// or the profile folder of a headless run).
std::filesystem::path settingsFileIn(const std::filesystem::path& folder);

}  // namespace rt
