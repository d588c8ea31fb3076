#include "GiftStore.h"

#include <sqlite3.h>

#include <utility>

namespace {

// Marks the file as a gift store ("XQGS") so that another SQLite file is
// not taken for one.
constexpr int kApplicationId = 0x58514753;
constexpr int kSchemaVersion = 2;

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS codes(
  code TEXT PRIMARY KEY,
  hints INTEGER NOT NULL,
  takebacks INTEGER NOT NULL,
  golds INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  alias_user_id TEXT NOT NULL,
  channel TEXT NOT NULL,
  username TEXT NOT NULL,
  UNIQUE(alias_user_id, channel));
CREATE TABLE IF NOT EXISTS redemptions(
  code TEXT NOT NULL REFERENCES codes(code),
  redeemer TEXT NOT NULL,
  request_id TEXT,
  PRIMARY KEY(code, redeemer));
)";

// A store of before request ids: its redemptions keep no id, so a repeated
// request for one of them is "used" as it always was.
constexpr const char* kFromVersion1 =
    "BEGIN;ALTER TABLE redemptions ADD COLUMN request_id TEXT;PRAGMA user_version=2;COMMIT;";

// One prepared statement; every outside value goes in through a binding.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int64_t number) {
        sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    int64_t column(int index) const { return sqlite3_column_int64(statement_, index); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

int pragmaValue(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    return statement.step() == SQLITE_ROW ? static_cast<int>(statement.column(0)) : -1;
}

bool execute(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// A new file gets the schema and the marks; an existing one must carry them.
bool prepareSchema(sqlite3* db, std::string& error) {
    const int applicationId = pragmaValue(db, "PRAGMA application_id");
    const int version = pragmaValue(db, "PRAGMA user_version");
    if (applicationId < 0) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (applicationId == 0 && version == 0 &&
        pragmaValue(db, "SELECT count(*) FROM sqlite_master") == 0) {
        return execute(db,
                       std::string("BEGIN;") + kSchema +
                           "PRAGMA application_id=" + std::to_string(kApplicationId) +
                           ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;",
                       error);
    }
    if (applicationId == kApplicationId && version == 1) return execute(db, kFromVersion1, error);
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        error = "not a gift store (another SQLite file or another version)";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GiftStore> GiftStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (!execute(db, "PRAGMA foreign_keys=ON", error) || !prepareSchema(db, error)) {
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<GiftStore>(new GiftStore(db));
}

GiftStore::~GiftStore() {
    sqlite3_close(db_);
}

bool GiftStore::addCode(const std::string& code, const Grants& grants, std::string& error) {
    std::lock_guard lock(mutex_);
    Statement insert(
        db_, "INSERT OR IGNORE INTO codes(code, hints, takebacks, golds) VALUES(?1, ?2, ?3, ?4)");
    insert.bind(1, code).bind(2, grants.hints).bind(3, grants.takebacks).bind(4, grants.golds);
    if (insert.step() != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (sqlite3_changes(db_) == 0) {
        error = "the code exists already";
        return false;
    }
    return true;
}

std::optional<int64_t> GiftStore::login(const std::string& aliasUserId, const std::string& userName,
                                        const std::string& channel) {
    std::lock_guard lock(mutex_);
    Statement upsert(
        db_,
        "INSERT INTO users(alias_user_id, channel, username) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(alias_user_id, channel) DO UPDATE SET username = excluded.username");
    if (upsert.bind(1, aliasUserId).bind(2, channel).bind(3, userName).step() != SQLITE_DONE)
        return std::nullopt;
    Statement select(db_, "SELECT id FROM users WHERE alias_user_id = ?1 AND channel = ?2");
    if (select.bind(1, aliasUserId).bind(2, channel).step() != SQLITE_ROW) return std::nullopt;
    return select.column(0);
}

bool GiftStore::userExists(int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT 1 FROM users WHERE id = ?1");
    return select.bind(1, userId).step() == SQLITE_ROW;
}

Redemption GiftStore::redeem(const std::string& code, const std::string& redeemer,
                             const std::string& requestId, Grants& grants) {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT hints, takebacks, golds FROM codes WHERE code = ?1");
    if (select.bind(1, code).step() != SQLITE_ROW) return Redemption::UnknownCode;
    Statement insert(db_,
                     "INSERT OR IGNORE INTO redemptions(code, redeemer, request_id) "
                     "VALUES(?1, ?2, NULLIF(?3, ''))");
    if (insert.bind(1, code).bind(2, redeemer).bind(3, requestId).step() != SQLITE_DONE)
        return Redemption::StoreFailed;
    if (sqlite3_changes(db_) == 0 && !isBookedAs(code, redeemer, requestId))
        return Redemption::AlreadyUsed;
    grants.hints = static_cast<int32_t>(select.column(0));
    grants.takebacks = static_cast<int32_t>(select.column(1));
    grants.golds = static_cast<int32_t>(select.column(2));
    return Redemption::Granted;
}

bool GiftStore::isBookedAs(const std::string& code, const std::string& redeemer,
                           const std::string& requestId) {
    if (requestId.empty()) return false;
    Statement booked(db_,
                     "SELECT 1 FROM redemptions WHERE code = ?1 AND redeemer = ?2 AND "
                     "request_id = ?3");
    return booked.bind(1, code).bind(2, redeemer).bind(3, requestId).step() == SQLITE_ROW;
}
