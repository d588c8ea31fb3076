#include "platform/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <unordered_set>

#include "platform/Inapp.h"
#include "platform/StateFile.h"
#include "runtime/Log.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "sandbox-store 1";
constexpr std::string_view kRecord = "unconsumed ";
// A consumption waits at most this long for the file to be written again
// (or for the store to close), so that many of them cost one write.
// Until then the file still lists the purchase, and the game, which keeps
// a record of every purchase it credited, only consumes it again.
constexpr auto kConsumedSaveInterval = std::chrono::seconds(1);

bool isAnswer(const std::string& answer) {
    return answer == "ok" || answer == "canceled" || answer == "failed" || answer == "none";
}

std::string resultText(const std::string& result, const std::string& productId, int code,
                       const std::string& message, const std::string& token = {}) {
    return "result:" + result + ",id:" + productId + (token.empty() ? "" : ",token:" + token) +
           ",errorcode:" + std::to_string(code) + ",errormsg:" + message;
}

// Like a store's order id: unique to one purchase, never reused.
std::string newToken() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[24];
    std::snprintf(text, sizeof text, "sb-%016llx", static_cast<unsigned long long>(random()));
    return text;
}

bool isValidToken(const std::string& token) {
    return token.size() <= 64 && SandboxStore::isValidProductId(token.empty() ? "-" : token);
}

}  // namespace

SandboxStore::SandboxStore(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {
    load();
}

SandboxStore::~SandboxStore() {
    thread_.post([this] {
        if (saveOwed_) save();
    });
    thread_.waitIdle();
}

bool SandboxStore::isValidProductId(const std::string& productId) {
    if (productId.empty() || productId.size() > 64) return false;
    return std::all_of(productId.begin(), productId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

void SandboxStore::start() {
    thread_.post([this] {
        for (const Paid& paid : restorable_) {
            bool open = false;
            {
                std::lock_guard lock(mutex_);
                open = byToken_.contains(paid.token);
            }
            if (open)
                inapp::nativeResultPurchase(
                    resultText("restored", paid.productId, 0, "", paid.token));
        }
        restorable_.clear();
    });
}

void SandboxStore::keep(Paid paid) {
    const std::string token = paid.token;
    byToken_[token] = unconsumed_.insert(unconsumed_.end(), std::move(paid));
}

void SandboxStore::forget(PaidList::iterator entry) {
    byToken_.erase(entry->token);
    unconsumed_.erase(entry);
}

void SandboxStore::load() {
    const std::optional<std::vector<std::string>> lines = StateFile::read(stateFile_, kHeader);
    std::vector<Paid> records;
    std::unordered_set<std::string> tokens;
    bool damaged = !lines;
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        // "unconsumed ID TOKEN"; records of before tokens carry none.
        const std::string rest = line.substr(std::min(line.size(), kRecord.size()));
        const size_t blank = rest.find(' ');
        Paid paid{rest.substr(0, blank), blank == std::string::npos ? "" : rest.substr(blank + 1)};
        if (!line.starts_with(kRecord) || !isValidProductId(paid.productId) ||
            !isValidToken(paid.token) ||
            (!paid.token.empty() && !tokens.insert(paid.token).second)) {
            damaged = true;
            break;
        }
        records.push_back(std::move(paid));
    }
    if (damaged) {
        StateFile::moveAside(stateFile_, "sandbox store");
        records.clear();
    }
    if (keepLoaded(records)) restorable_ = std::move(records);
}

bool SandboxStore::keepLoaded(std::vector<Paid>& records) {
    bool tokened = false;
    {
        std::lock_guard lock(mutex_);
        for (Paid& paid : records) {
            if (paid.token.empty()) {
                paid.token = newToken();
                tokened = true;
            }
            keep(paid);
        }
    }
    if (!tokened || save()) return true;
    // A token the file does not hold would be a new purchase at every start:
    // such records wait, unreported, for a start that can write them down.
    rt::log("sandbox store: cannot write tokens for its old records; they are not restored now");
    return false;
}

bool SandboxStore::save() {
    saveOwed_ = false;
    lastSave_ = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.reserve(unconsumed_.size());
        for (const Paid& paid : unconsumed_)
            lines.push_back(std::string(kRecord) + paid.productId + " " + paid.token);
    }
    return StateFile::write(stateFile_, kHeader, lines);
}

void SandboxStore::saveSoon() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastSave_ < kConsumedSaveInterval) {
        saveOwed_ = true;
        return;
    }
    save();
}

void SandboxStore::setCatalogue(std::vector<StoreProduct> products) {
    std::lock_guard lock(mutex_);
    catalogue_ = std::move(products);
}

std::vector<StoreProduct> SandboxStore::catalogue() const {
    std::lock_guard lock(mutex_);
    return catalogue_;
}

bool SandboxStore::setScriptedAnswer(const std::string& answer) {
    if (!isAnswer(answer)) return false;
    std::lock_guard lock(mutex_);
    scriptedAnswer_ = answer;
    return true;
}

void SandboxStore::setConfirmer(Confirmer confirmer) {
    std::lock_guard lock(mutex_);
    confirmer_ = std::move(confirmer);
}

std::vector<std::string> SandboxStore::unconsumed() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (const Paid& paid : unconsumed_) ids.push_back(paid.productId);
    return ids;
}

void SandboxStore::purchase(const std::string& productId) {
    thread_.post([this, productId] { answerPurchase(productId); });
}

std::string SandboxStore::answerFor(const StoreProduct& product) {
    Confirmer confirmer;
    std::string answer;
    {
        std::lock_guard lock(mutex_);
        confirmer = confirmer_;
        answer = scriptedAnswer_;
    }
    if (!confirmer) return answer;
    answer = confirmer(product);
    return isAnswer(answer) ? answer : "canceled";
}

void SandboxStore::answerPurchase(const std::string& productId) {
    const std::vector<StoreProduct> products = catalogue();
    const auto sold = std::find_if(products.begin(), products.end(),
                                   [&](const StoreProduct& p) { return p.productId == productId; });
    if (!isValidProductId(productId) || (!products.empty() && sold == products.end())) {
        rt::log("sandbox store: no product %s",
                isValidProductId(productId) ? productId.c_str() : "?");
        inapp::nativeResultPurchase(resultText("failed", "", 4, "item unavailable"));
        return;
    }
    StoreProduct product;
    product.productId = productId;
    const std::string answer = answerFor(sold == products.end() ? product : *sold);
    rt::log("sandbox store: purchase of %s answered %s", productId.c_str(), answer.c_str());
    if (answer == "ok") {
        const std::string token = newToken();
        {
            std::lock_guard lock(mutex_);
            keep({productId, token});
        }
        // Kept before it is reported: a crash now brings it back as restored.
        // A store that cannot keep it takes no payment.
        if (!save()) {
            {
                std::lock_guard lock(mutex_);
                forget(byToken_.at(token));
            }
            inapp::nativeResultPurchase(resultText("failed", productId, 6, "store unavailable"));
            return;
        }
        inapp::nativeResultPurchase(resultText("ok", productId, 0, "", token));
    } else if (answer == "canceled") {
        inapp::nativeResultPurchase(resultText("canceled", productId, 1, "canceled by the buyer"));
    } else if (answer == "failed") {
        inapp::nativeResultPurchase(resultText("failed", productId, 6, "payment declined"));
    }
}

void SandboxStore::consume(const std::string& tokenOrProductId) {
    thread_.post([this, which = tokenOrProductId] {
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            const auto byToken = byToken_.find(which);
            auto entry = byToken != byToken_.end()
                             ? byToken->second
                             : std::find_if(unconsumed_.begin(), unconsumed_.end(),
                                            [&](const Paid& p) { return p.productId == which; });
            found = entry != unconsumed_.end();
            if (found) forget(entry);
        }
        if (!found) {
            rt::log("sandbox store: nothing of %s to consume",
                    isValidProductId(which) ? which.c_str() : "?");
            return;
        }
        saveSoon();
        rt::log("sandbox store: consumed %s", which.c_str());
    });
}

}  // namespace platform
