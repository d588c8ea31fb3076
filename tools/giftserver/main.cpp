// giftserver --db FILE add CODE HINTS TAKEBACKS GOLD
// giftserver --db FILE --port PORT
//
// The first form adds a gift code; the second serves the game's login and
// gift-code requests on 127.0.0.1 until it is interrupted or terminated,
// after printing its base address (port 0 picks a free port).

#include <httplib.h>
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GiftService.h"
#include "GiftStore.h"

namespace {

constexpr const char* kHost = "127.0.0.1";
// The game's requests are a few hundred bytes.
constexpr size_t kMaxRequestBytes = 16 * 1024;

int usage() {
    std::fprintf(stderr,
                 "usage: giftserver --db FILE add CODE HINTS TAKEBACKS GOLD\n"
                 "       giftserver --db FILE --port PORT\n");
    return 2;
}

template <class Number>
std::optional<Number> numberOf(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int addCode(GiftStore& store, const std::vector<std::string>& words) {
    const std::optional<int32_t> hints = numberOf<int32_t>(words[1]);
    const std::optional<int32_t> takebacks = numberOf<int32_t>(words[2]);
    const std::optional<int32_t> golds = numberOf<int32_t>(words[3]);
    if (words[0].empty() || !hints || !takebacks || !golds) return usage();
    std::string error;
    if (!store.addCode(words[0], {*hints, *takebacks, *golds}, error)) {
        std::fprintf(stderr, "giftserver: cannot add the code: %s\n", error.c_str());
        return 1;
    }
    std::printf("added a code: %d hints, %d takebacks, %d gold\n", *hints, *takebacks, *golds);
    return 0;
}

int serve(GiftStore& store, int port) {
    // SIGINT and SIGTERM reach only the waiting thread below, which stops
    // the server so that the store closes cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_payload_max_length(kMaxRequestBytes);
    addGiftRoutes(server, store);
    const int bound =
        port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, port) ? port : -1);
    if (bound < 0) {
        std::fprintf(stderr, "giftserver: cannot listen on %s:%d\n", kHost, port);
        return 1;
    }
    std::printf("http://%s:%d/\n", kHost, bound);
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool clean = server.listen_after_bind();
    if (!clean) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dbPath;
    std::optional<int> port;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--db" || arg == "--port") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--db") {
                dbPath = value;
            } else {
                port = numberOf<int>(value);
                if (!port || *port < 0 || *port > 65535) return usage();
            }
        } else {
            words.push_back(arg);
        }
    }
    const bool adding = port == std::nullopt && words.size() == 5 && words[0] == "add";
    const bool serving = port != std::nullopt && words.empty();
    if (dbPath.empty() || (!adding && !serving)) return usage();

    std::string error;
    std::unique_ptr<GiftStore> store = GiftStore::open(dbPath, error);
    if (!store) {
        std::fprintf(stderr, "giftserver: cannot open %s: %s\n", dbPath.c_str(), error.c_str());
        return 1;
    }
    if (adding) return addCode(*store, {words.begin() + 1, words.end()});
    return serve(*store, *port);
}
