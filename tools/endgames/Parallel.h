#pragma once

// Runs work(i) for every i in [first, last) on `threads` threads, each with
// its own state made by makeState(); results land by index, so the outcome
// never depends on how the work was shared out.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace endgames {

template <typename MakeState, typename Work>
void forEachIndex(uint64_t first, uint64_t last, int threads, MakeState makeState, Work work) {
    std::atomic<uint64_t> next{first};
    auto run = [&] {
        auto state = makeState();
        for (uint64_t i = next++; i < last; i = next++) work(*state, i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& thread : pool) thread.join();
}

}  // namespace endgames
