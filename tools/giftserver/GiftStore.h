#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

// What a gift code grants.
struct Grants {
    int32_t hints = 0;
    int32_t takebacks = 0;
    int32_t golds = 0;
};

enum class Redemption { Granted, UnknownCode, AlreadyUsed, StoreFailed };

// Users, gift codes and who redeemed which, in one SQLite file. Every call
// is one committed statement or transaction; calls from the server's worker
// threads are serialised.
class GiftStore {
public:
    // Opens or creates the store; null (with the reason in `error`) when
    // the file cannot be opened or is not a store of this kind.
    static std::unique_ptr<GiftStore> open(const std::string& path, std::string& error);

    GiftStore(const GiftStore&) = delete;
    GiftStore& operator=(const GiftStore&) = delete;
    ~GiftStore();

    // False when the code exists already (its grants stay).
    bool addCode(const std::string& code, const Grants& grants, std::string& error);

    // The server's id of the host's user `aliasUserId` in `channel`, made on
    // the first login; the name is kept up to date.
    std::optional<int64_t> login(const std::string& aliasUserId, const std::string& userName,
                                 const std::string& channel);
    bool userExists(int64_t userId);

    // Redeems `code` once for `redeemer`; `grants` is filled when granted.
    // The redemption is booked with `requestId` (when not empty), and the
    // same request asked again is granted again, so a client whose answer
    // was lost on the way gets it by asking once more.
    Redemption redeem(const std::string& code, const std::string& redeemer,
                      const std::string& requestId, Grants& grants);

private:
    explicit GiftStore(sqlite3* db) : db_(db) {}
    bool isBookedAs(const std::string& code, const std::string& redeemer,
                    const std::string& requestId);

    std::mutex mutex_;
    sqlite3* db_;
};
