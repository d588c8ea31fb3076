#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// The persistent key/value store of the player's profile: bools, ints and
// texts by key. Every write is committed before the call returns, alone or
// with the other writes of its change; reads come from an in-memory copy of
// the whole store (loaded at open, updated by every write), because the
// profile reads several keys every frame.
//
// A write that cannot reach the file (the file locked by another program, a
// full disk, a read-only folder) waits at most a few milliseconds, then
// stays in memory as unsaved and is tried again by retryUnsaved(), always
// together with every other unsaved value, so the file only ever moves from
// one whole change to a later one.
//
// A store file that cannot be used (not a database, failing its quick check,
// another schema) is moved aside beside itself as NAME.damaged-<UTC time>,
// never deleted, and a fresh store is started. One that can be read but not
// written is read, so the player keeps seeing their profile.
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
    // aside, or when it could only be read; the values written then stay
    // unsaved until a retry can write them.
    bool open(const std::filesystem::path& file);
    void close();
    bool isOpen() const;
    std::filesystem::path path() const;

    // A key never written, or written with another type, reads as `fallback`
    // (a type mismatch is logged once per key).
    bool getBool(std::string_view key, bool fallback) const;
    int32_t getInt(std::string_view key, int32_t fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;

    // True once the value is committed to the file (inside a change: once
    // it is taken into the change). A failed write is logged and the value
    // is kept, unsaved, for retryUnsaved().
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int32_t value);
    bool setString(std::string_view key, std::string_view value);

    // The writes `writes` makes are committed in one transaction: after a
    // crash the file holds all of them or none. A change made inside
    // another joins the outer one. True when the change is in the file.
    bool change(const std::function<void()>& writes);

    // Whether every value written is in the file.
    bool allSaved() const;
    // Whether a write can be expected to reach the file now: a store is
    // open for writing, nothing is waiting unsaved, and the file at the
    // store's path is still the one open (its folder removed or replaced,
    // writes would go to a file no later start reads; logged once).
    bool canSave() const;
    // Tries to save the unsaved values once more (reopening the file for
    // writing when it could only be read); true when all are saved.
    bool retryUnsaved();
    // Runs `then` once every value written so far is in the file: at once,
    // or after the retry that saves them. Called on the thread that saves.
    void whenSaved(std::function<void()> then);
    // Told with false when saving starts to fail, with true when it works
    // again; called outside the store's lock.
    void setSaveListener(std::function<void(bool saving)> listener);

    // Told after each write that reached the file, under the store's lock
    // (a page saves its file system then). Set it before writes begin.
    void setCommitObserver(std::function<void()> observer);

    // Why a store file could not be used. Only damage moves the file aside;
    // anything else (no permission, a full disk, a lock held elsewhere) leaves
    // it alone, since it may be perfectly good.
    struct OpenProblem {
        bool damaged = false;
        std::string reason;
    };

private:
    using Value = std::variant<bool, int32_t, std::string>;
    using KeySet = std::set<std::string, std::less<>>;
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
    bool saveUnsaved();
    bool reopenForWriting();
    // After the lock is released: tells the listener of a change of state
    // and runs what waited for everything to be saved.
    void settle();

    // Which file a path names: device and inode, or nothing when none.
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> identityOf(const std::filesystem::path& file);
    bool isStillTheOpenFile() const;

    bool openFile(const std::filesystem::path& file, OpenProblem& problem);
    bool openForReading(const std::filesystem::path& file);
    bool loadAll(OpenProblem& problem);
    void closeDatabase();

    mutable std::mutex mutex_;
    std::function<void()> committed_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::optional<FileIdentity> openFile_;  // the file db_ has open
    mutable bool replacedLogged_ = false;
    Cache cache_;
    KeySet unsaved_;  // keys whose value in cache_ is not in the file yet
    int changeDepth_ = 0;
    bool readOnly_ = false;  // the file could be read but not opened for writing
    bool failing_ = false;   // the last attempt to save failed
    bool toldFailing_ = false;
    std::function<void(bool)> saveListener_;
    std::vector<std::function<void()>> whenSaved_;
    mutable KeySet mismatchLogged_;
    bool unopenedWriteLogged_ = false;
};

// The process-wide store of the player's profile.
Settings& settings();

// Where the store lives inside a data folder (the desktop's user data folder,
// or the profile folder of a headless run).
std::filesystem::path settingsFileIn(const std::filesystem::path& folder);

}  // namespace rt
