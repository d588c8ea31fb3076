#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WorkerThread.h"

namespace platform {

// A product the sandbox store sells, with the details it reports.
struct StoreProduct {
    std::string productId;
    float priceValue = 0;
    std::string priceText;
    std::string amountText;
    std::string currency;
};

// A local stand-in for a phone's store. It answers purchases on a thread of
// its own through the purchase entry point, like a real store, and keeps
// paid purchases that were not consumed yet in a state file, so that they
// come back as restored at the next start.
class SandboxStore {
public:
    // How the buyer answers a purchase: "ok", "canceled", "failed", or
    // "none" (the store never answers).
    using Confirmer = std::function<std::string(const StoreProduct& product)>;

    // Loads the state file; a damaged one is moved aside and the store
    // starts empty.
    explicit SandboxStore(std::filesystem::path stateFile);
    ~SandboxStore();
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Reports the purchases left unconsumed by earlier runs as restored;
    // purchases of this run are never reported twice.
    void start();

    void setCatalogue(std::vector<StoreProduct> products);
    std::vector<StoreProduct> catalogue() const;

    // The answer when no confirmer is set (headless runs); "ok" at first.
    // False for a text that is not an answer.
    bool setScriptedAnswer(const std::string& answer);
    // Asks the buyer, on the store's thread (the game's purchase question,
    // askToConfirmPurchase); replaces the scripted answer.
    void setConfirmer(Confirmer confirmer);

    void purchase(const std::string& productId);
    // Consumes the purchase with that token, or else the oldest one of the
    // product with that id (a caller that knows no token).
    void consume(const std::string& tokenOrProductId);

    // Product ids of the paid purchases not consumed yet, oldest first.
    std::vector<std::string> unconsumed() const;
    void waitIdle() { thread_.waitIdle(); }

    // Product ids the store deals in: letters, digits, '.', '_' and '-'.
    static bool isValidProductId(const std::string& productId);

private:
    // One paid purchase: each has a token of its own, so two purchases of
    // one pack are two purchases.
    struct Paid {
        std::string productId;
        std::string token;
    };

    using PaidList = std::list<Paid>;

    void load();
    // Takes the records of the file as unconsumed. Those of before tokens
    // get one, written down at once so that every later start reports the
    // same token; false when they could not be written.
    bool keepLoaded(std::vector<Paid>& records);
    bool save();
    // Saves after a consumption, or leaves it owed when the file was
    // written a moment ago, so that a start consuming N restored purchases
    // writes the file a few times, not N times.
    void saveSoon();
    void keep(Paid paid);
    void forget(PaidList::iterator entry);
    std::string answerFor(const StoreProduct& product);
    void answerPurchase(const std::string& productId);

    const std::filesystem::path stateFile_;
    mutable std::mutex mutex_;
    std::vector<StoreProduct> catalogue_;
    PaidList unconsumed_;  // oldest first
    std::unordered_map<std::string, PaidList::iterator> byToken_;
    std::vector<Paid> restorable_;  // store thread only, after loading
    bool saveOwed_ = false;         // store thread only
    std::chrono::steady_clock::time_point lastSave_;
    std::string scriptedAnswer_ = "ok";
    Confirmer confirmer_;
    WorkerThread thread_{"xq-store"};
};

}  // namespace platform
