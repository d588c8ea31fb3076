#include "runtime/Settings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "runtime/Log.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

// Marks our store files ("XQST") so that another program's database found
// under the same name is not taken for a store.
constexpr int kApplicationId = 0x58515354;
constexpr int kSchemaVersion = 1;

// WAL with synchronous=FULL: a commit is one append to the log and one fsync
// of it, so it is durable (a process kill or a power cut after the call loses
// nothing) at a third of the fsyncs of a rollback journal. Writes happen on
// the main thread between frames, where those fsyncs are felt.
constexpr const char* kConnectionPragmas =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;";

// Writes happen on the main thread: a store locked by another program may
// hold up one frame by this much, not more. What could not be written then
// is tried again later.
constexpr int kBusyTimeoutMs = 4;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK(type IN ('bool', 'int', 'text')),"
    "  value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id=1481724756;"
    "PRAGMA user_version=1;"
    "COMMIT;";

constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

const char* typeName(size_t variantIndex) {
    static constexpr const char* names[] = {"bool", "int", "text"};
    return names[variantIndex];
}

using OpenProblem = Settings::OpenProblem;

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Runs one statement that yields a single value and returns it as text.
bool queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW;
}

int queryInt(sqlite3* db, const char* sql) {
    std::string text;
    return queryText(db, sql, text) ? std::atoi(text.c_str()) : -1;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

fs::path unusedDamagedName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the store and its sidecar files (log, index, journal) to a new name
// beside it, keeping them together so the old store can still be opened.
bool moveAside(const fs::path& file, fs::path& movedTo) {
    movedTo = unusedDamagedName(file);
    std::error_code ec;
    fs::rename(file, movedTo, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = file.string() + suffix;
        std::error_code sideEc;
        if (fs::exists(side, sideEc)) fs::rename(side, movedTo.string() + suffix, sideEc);
    }
    return true;
}

// A path as an SQLite file URI: the characters a URI gives a meaning to are
// escaped.
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool hasLogContent(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

bool quickCheckPasses(sqlite3* db, OpenProblem& problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    std::string first;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && first == "ok") return true;
    problem.damaged = rc == SQLITE_ROW || isDamageCode(rc);
    problem.reason = rc == SQLITE_ROW ? "quick check: " + first : errorText(db);
    return false;
}

bool hasExpectedColumns(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return false;
    std::string names;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        names += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        names += ',';
    }
    sqlite3_finalize(stmt);
    return names == "key,type,value,";
}

// A new (empty) file gets the schema; anything else must carry our mark,
// version and table.
bool ensureSchema(sqlite3* db, OpenProblem& problem) {
    const int objects = queryInt(db, "SELECT count(*) FROM sqlite_master");
    const int version = queryInt(db, "PRAGMA user_version");
    if (objects == 0 && version == 0) {
        char* message = nullptr;
        if (sqlite3_exec(db, kCreateSchema, nullptr, nullptr, &message) != SQLITE_OK) {
            problem.reason = message ? message : errorText(db);
            sqlite3_free(message);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }
    if (queryInt(db, "PRAGMA application_id") != kApplicationId || version != kSchemaVersion ||
        !hasExpectedColumns(db)) {
        problem.damaged = true;
        problem.reason = "not a settings store of this game (another schema)";
        return false;
    }
    return true;
}

}  // namespace

Settings::~Settings() {
    close();
}

bool Settings::open(const fs::path& file) {
    {
        std::lock_guard lock(mutex_);
        closeDatabase();
        cache_.clear();
        unsaved_.clear();
        mismatchLogged_.clear();
        readOnly_ = failing_ = false;
        path_ = file;

        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

        OpenProblem problem;
        if (openFile(file, problem)) return true;
        closeDatabase();
        cache_.clear();
        if (!problem.damaged) {
            if (openForReading(file)) {
                log("settings: cannot write store %s (%s); it is read, and changes stay unsaved "
                    "until it can be written",
                    file.c_str(), problem.reason.c_str());
            } else {
                log("settings: cannot open store %s (%s); values are kept for this run only",
                    file.c_str(), problem.reason.c_str());
            }
            failing_ = true;
        } else {
            fs::path movedTo;
            if (!moveAside(file, movedTo)) {
                log("settings: store %s is damaged (%s) and could not be moved aside; values are "
                    "kept for this run only",
                    file.c_str(), problem.reason.c_str());
                failing_ = true;
            } else {
                log("settings: store %s is damaged (%s); moved it to %s and started a fresh store",
                    file.c_str(), problem.reason.c_str(), movedTo.c_str());
                OpenProblem second;
                if (openFile(file, second)) return true;
                closeDatabase();
                cache_.clear();
                log("settings: cannot start a fresh store %s (%s); values are kept for this run "
                    "only",
                    file.c_str(), second.reason.c_str());
                failing_ = true;
            }
        }
    }
    settle();
    return false;
}

bool Settings::openFile(const fs::path& file, OpenProblem& problem) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = {isDamageCode(rc), errorText(db_)};
        return false;
    }
    openFile_ = identityOf(file);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    char* message = nullptr;
    rc = sqlite3_exec(db_, kConnectionPragmas, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        problem = {isDamageCode(rc), message ? message : errorText(db_)};
        sqlite3_free(message);
        return false;
    }
    if (!quickCheckPasses(db_, problem) || !ensureSchema(db_, problem)) return false;

    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) {
        problem = {isDamageCode(rc), errorText(db_)};
        return false;
    }
    return loadAll(problem);
}

bool Settings::loadAll(OpenProblem& problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        rc = SQLITE_OK;
        if (!keyText || !typeText) {
            log("settings: a stored row without a key or a type; skipped");
            continue;
        }
        const std::string key = keyText;
        const std::string type = typeText;
        const int storage = sqlite3_column_type(stmt, 2);
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
        if (type == "text" && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            cache_[key] = std::string(text, sqlite3_column_bytes(stmt, 2));
        } else if (type == "int" && storage == SQLITE_INTEGER &&
                   number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            cache_[key] = static_cast<int32_t>(number);
        } else if (type == "bool" && storage == SQLITE_INTEGER && (number == 0 || number == 1)) {
            cache_[key] = number == 1;
        } else {
            log("settings: stored value of %s does not fit its type %s; reading the default",
                key.c_str(), type.c_str());
        }
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;
    problem = {isDamageCode(rc), errorText(db_)};
    return false;
}

// A store in a read-only folder or on a full disk cannot keep its write-ahead
// log's index beside it; read-only, or as an unchanging file when no log is
// left to read, it still shows the player's profile.
bool Settings::openForReading(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (std::string_view(query) == "immutable=1" && hasLogContent(file)) break;
        const std::string uri = fileUri(file, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            OpenProblem problem;
            if (quickCheckPasses(db_, problem) && ensureSchema(db_, problem) && loadAll(problem)) {
                readOnly_ = true;
                return true;
            }
        }
        closeDatabase();
        cache_.clear();
    }
    return false;
}

void Settings::close() {
    {
        std::lock_guard lock(mutex_);
        if (!unsaved_.empty()) saveUnsaved();
        if (!unsaved_.empty())
            log("settings: %zu values could not be saved before closing the store",
                unsaved_.size());
        closeDatabase();
        cache_.clear();
        unsaved_.clear();
        mismatchLogged_.clear();
        unopenedWriteLogged_ = false;
        readOnly_ = failing_ = toldFailing_ = false;
        whenSaved_.clear();
    }
}

void Settings::closeDatabase() {
    openFile_.reset();
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Settings::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

fs::path Settings::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

template <class T>
T Settings::read(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    if (mismatchLogged_.insert(std::string(key)).second) {
        log("settings: %.*s holds a %s, not a %s; reading the default",
            static_cast<int>(key.size()), key.data(), typeName(it->second.index()),
            typeName(Value(fallback).index()));
    }
    return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    return read(key, fallback);
}

int32_t Settings::getInt(std::string_view key, int32_t fallback) const {
    return read(key, fallback);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    return read(key, std::string(fallback));
}

bool Settings::setBool(std::string_view key, bool value) {
    return write(key, value);
}

bool Settings::setInt(std::string_view key, int32_t value) {
    return write(key, value);
}

bool Settings::setString(std::string_view key, std::string_view value) {
    return write(key, std::string(value));
}

bool Settings::write(std::string_view key, Value value) {
    bool saved = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = cache_.find(key);
        // The copy mirrors the file, so an unchanged value needs no commit.
        if (it != cache_.end() && it->second == value && !unsaved_.contains(key))
            return db_ != nullptr && !readOnly_;
        remember(key, std::move(value));
        unsaved_.emplace(key);
        if (changeDepth_ > 0) return true;
        saved = saveUnsaved();
    }
    settle();
    return saved;
}

bool Settings::change(const std::function<void()>& writes) {
    {
        std::lock_guard lock(mutex_);
        ++changeDepth_;
    }
    writes();
    bool saved = false;
    {
        std::lock_guard lock(mutex_);
        if (--changeDepth_ > 0) return true;
        saved = saveUnsaved();
    }
    settle();
    return saved;
}

bool Settings::allSaved() const {
    std::lock_guard lock(mutex_);
    return unsaved_.empty();
}

bool Settings::canSave() const {
    std::lock_guard lock(mutex_);
    return db_ && !readOnly_ && !failing_ && unsaved_.empty() && isStillTheOpenFile();
}

std::optional<Settings::FileIdentity> Settings::identityOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

bool Settings::isStillTheOpenFile() const {
    const std::optional<FileIdentity> now = identityOf(path_);
    if (now && now == openFile_) {
        replacedLogged_ = false;
        return true;
    }
    if (!replacedLogged_)
        log("settings: store %s is %s since it was opened; nothing is bought or redeemed until "
            "the game starts again",
            path_.c_str(), now ? "another file" : "gone");
    replacedLogged_ = true;
    return false;
}

bool Settings::retryUnsaved() {
    bool saved = false;
    {
        std::lock_guard lock(mutex_);
        if (unsaved_.empty() && !failing_) return true;
        if (readOnly_ || !db_) reopenForWriting();
        saved = saveUnsaved();
    }
    settle();
    return saved;
}

void Settings::whenSaved(std::function<void()> then) {
    {
        std::lock_guard lock(mutex_);
        if (!unsaved_.empty()) {
            whenSaved_.push_back(std::move(then));
            return;
        }
    }
    then();
}

void Settings::setSaveListener(std::function<void(bool)> listener) {
    {
        std::lock_guard lock(mutex_);
        saveListener_ = std::move(listener);
        toldFailing_ = false;
    }
    // A store that could not be written from the start tells at once.
    settle();
}

// All unsaved values in one transaction: each change is wholly inside it,
// so the file moves from one whole change to a later one.
void Settings::setCommitObserver(std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    committed_ = std::move(observer);
}

bool Settings::saveUnsaved() {
    if (unsaved_.empty()) {
        failing_ = readOnly_ || !db_;
        return !failing_;
    }
    if (!db_ || readOnly_) {
        if (!unopenedWriteLogged_) {
            log("settings: no store is open for writing; values are kept unsaved");
            unopenedWriteLogged_ = true;
        }
        failing_ = true;
        return false;
    }
    bool stored = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const std::string& key : unsaved_) stored = stored && store(key, cache_.at(key));
    if (stored && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        unsaved_.clear();
        failing_ = false;
        if (committed_) committed_();
        return true;
    }
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failing_) {
        log("settings: could not save %zu values, %s among them (%s); they are kept and saved "
            "once the store can be written",
            unsaved_.size(), unsaved_.begin()->c_str(), reason.c_str());
    }
    failing_ = true;
    return false;
}

// The values read at open are still those of the file (the profile lock
// keeps other copies of the game away), so only the unsaved ones are kept
// over the reload.
bool Settings::reopenForWriting() {
    Cache pending;
    for (const std::string& key : unsaved_) pending.emplace(key, cache_.at(key));
    const Cache before = cache_;
    closeDatabase();
    cache_.clear();
    readOnly_ = false;
    OpenProblem problem;
    if (!path_.empty() && openFile(path_, problem)) {
        for (auto& [key, value] : pending) cache_[key] = std::move(value);
        log("settings: store %s can be written again", path_.c_str());
        return true;
    }
    closeDatabase();
    cache_ = before;
    if (!path_.empty()) openForReading(path_);
    cache_ = before;
    return false;
}

void Settings::settle() {
    std::function<void(bool)> listener;
    std::vector<std::function<void()>> ready;
    bool saving = true;
    {
        std::lock_guard lock(mutex_);
        saving = !failing_;
        if (saveListener_ && toldFailing_ != !saving) {
            toldFailing_ = !saving;
            listener = saveListener_;
        }
        if (unsaved_.empty()) ready.swap(whenSaved_);
    }
    if (listener) listener(saving);
    for (auto& then : ready) then();
}

void Settings::remember(std::string_view key, Value value) {
    if (const auto it = cache_.find(key); it != cache_.end())
        it->second = std::move(value);
    else
        cache_.emplace(std::string(key), std::move(value));
    if (const auto logged = mismatchLogged_.find(key); logged != mismatchLogged_.end())
        mismatchLogged_.erase(logged);
}

// Keys and values only ever travel as bound parameters.
bool Settings::store(std::string_view key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, typeName(value.index()), -1, SQLITE_STATIC);
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *number);
    } else {
        sqlite3_bind_int(upsert_, 3, std::get<bool>(value) ? 1 : 0);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

Settings& settings() {
    static Settings instance;
    return instance;
}

fs::path settingsFileIn(const fs::path& folder) {
    return folder / "settings.sqlite";
}

}  // namespace rt
