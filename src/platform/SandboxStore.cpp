#include "platform/SandboxStore.h"

#include <algorithm>

#include "platform/Inapp.h"
#include "platform/StateFile.h"
#include "runtime/Log.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "sandbox-store 1";
constexpr std::string_view kRecord = "unconsumed ";

bool isAnswer(const std::string& answer) {
    return answer == "ok" || answer == "canceled" || answer == "failed" || answer == "none";
}

std::string resultText(const std::string& result, const std::string& productId, int code,
                       const std::string& message) {
    return "result:" + result + ",id:" + productId + ",errorcode:" + std::to_string(code) +
           ",errormsg:" + message;
}

}  // namespace

SandboxStore::SandboxStore(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {
    load();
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
        for (const std::string& productId : restorable_) {
            const std::vector<std::string> open = unconsumed();
            if (std::find(open.begin(), open.end(), productId) == open.end()) continue;
            inapp::nativeResultPurchase(resultText("restored", productId, 0, ""));
        }
        restorable_.clear();
    });
}

void SandboxStore::load() {
    const std::optional<std::vector<std::string>> lines = StateFile::read(stateFile_, kHeader);
    std::vector<std::string> records;
    bool damaged = !lines;
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        const std::string productId = line.substr(std::min(line.size(), kRecord.size()));
        if (!line.starts_with(kRecord) || !isValidProductId(productId)) {
            damaged = true;
            break;
        }
        records.push_back(productId);
    }
    if (damaged) {
        StateFile::moveAside(stateFile_, "sandbox store");
        records.clear();
    }
    restorable_ = records;
    std::lock_guard lock(mutex_);
    unconsumed_ = std::move(records);
}

void SandboxStore::save() {
    std::vector<std::string> lines;
    for (const std::string& productId : unconsumed())
        lines.push_back(std::string(kRecord) + productId);
    StateFile::write(stateFile_, kHeader, lines);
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
    return unconsumed_;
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
        {
            std::lock_guard lock(mutex_);
            unconsumed_.push_back(productId);
        }
        // Kept before it is reported: a crash now brings it back as restored.
        save();
        inapp::nativeResultPurchase(resultText("ok", productId, 0, ""));
    } else if (answer == "canceled") {
        inapp::nativeResultPurchase(resultText("canceled", productId, 1, "canceled by the buyer"));
    } else if (answer == "failed") {
        inapp::nativeResultPurchase(resultText("failed", productId, 6, "payment declined"));
    }
}

void SandboxStore::consume(const std::string& productId) {
    thread_.post([this, productId] {
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            const auto entry = std::find(unconsumed_.begin(), unconsumed_.end(), productId);
            found = entry != unconsumed_.end();
            if (found) unconsumed_.erase(entry);
        }
        if (!found) {
            rt::log("sandbox store: nothing of %s to consume",
                    isValidProductId(productId) ? productId.c_str() : "?");
            return;
        }
        save();
        rt::log("sandbox store: consumed %s", productId.c_str());
    });
}

}  // namespace platform
