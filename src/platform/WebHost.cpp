#include "platform/WebHost.h"

#include <emscripten.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

constexpr std::string_view kWebMarket = "web";
constexpr std::string_view kWebPackageName = "com.vantrel.orvellepro.web";

// One confirmation at a time: the store asks on its single thread.
struct PendingAnswer {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<std::string> answer;
};

PendingAnswer& pending() {
    static PendingAnswer instance;
    return instance;
}

}  // namespace

std::string askInPageToConfirmPurchase(const StoreProduct& product) {
    PendingAnswer& state = pending();
    {
        std::lock_guard lock(state.mutex);
        state.answer.reset();
    }
    const std::string price = product.priceText.empty() ? std::string("?") : product.priceText;
    // The strings cross as text of the page's memory, never as script.
    MAIN_THREAD_EM_ASM(
        {
            const id = UTF8ToString($0);
            const price = UTF8ToString($1);
            if (Module.xqConfirmPurchase) {
                Module.xqConfirmPurchase(id, price);
            } else {
                Module._xq_purchase_answer(0);
            }
        },
        product.productId.c_str(), price.c_str());
    std::unique_lock lock(state.mutex);
    state.answered.wait(lock, [&state] { return state.answer.has_value(); });
    return *state.answer;
}

std::shared_ptr<DesktopHost> makeWebHost(const std::filesystem::path& dataFolder) {
    DesktopHost::Options options;
    options.dataFolder = dataFolder;
    options.market = std::string(kWebMarket);
    options.packageName = std::string(kWebPackageName);
    options.videoAnswer = "none";
    options.pageAddress = [](const std::string& file) { return "host/" + file; };
    auto host = std::make_shared<DesktopHost>(std::move(options));
    host->store().setConfirmer(&askInPageToConfirmPurchase);
    return host;
}

}  // namespace platform

extern "C" {

// The page's purchase dialog was answered: 1 buy, 2 payment fails, else
// canceled.
EMSCRIPTEN_KEEPALIVE void xq_purchase_answer(int choice) {
    platform::PendingAnswer& state = platform::pending();
    {
        std::lock_guard lock(state.mutex);
        state.answer = choice == 1 ? "ok" : choice == 2 ? "failed" : "canceled";
    }
    state.answered.notify_all();
}
}
