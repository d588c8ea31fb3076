// A start of the sandbox store with N paid purchases left unconsumed: the
// file read, every purchase reported as restored and consumed by its token,
// the file written again. It should take time in proportion to N.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Inapp.h"
#include "platform/SandboxStore.h"
#include "runtime/Log.h"

namespace {

namespace fs = std::filesystem;

class StateFolder {
public:
    StateFolder() {
        std::string pattern = (fs::temp_directory_path() / "sandbox-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~StateFolder() { fs::remove_all(path_); }
    fs::path file() const { return path_ / "sandbox_store.txt"; }

private:
    fs::path path_;
};

void writeUnconsumed(const fs::path& file, int64_t count) {
    std::ofstream out(file);
    out << "sandbox-store 1\n";
    char token[24];
    for (int64_t i = 0; i < count; ++i) {
        std::snprintf(token, sizeof token, "sb-%016llx", static_cast<unsigned long long>(i));
        out << "unconsumed gold1 " << token << "\n";
    }
}

void BM_SandboxStoreRestoresAndConsumesUnconsumed(benchmark::State& state) {
    StateFolder folder;
    rt::setLogSink([](std::string_view) {});  // a line a purchase
    for (auto _ : state) {
        state.PauseTiming();
        writeUnconsumed(folder.file(), state.range(0));
        state.ResumeTiming();
        platform::SandboxStore store(folder.file());
        inapp::setCallbackPurchase(
            [&store](inapp::PurchaseResult result) { store.consume(result.token); });
        store.start();
        store.waitIdle();
        inapp::setCallbackPurchase({});
    }
    rt::setLogSink({});
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SandboxStoreRestoresAndConsumesUnconsumed)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
