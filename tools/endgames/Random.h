#pragma once

// A small counter-seeded generator whose stream is the same on every
// platform and compiler, unlike the distributions of <random>.

#include <cstdint>

namespace endgames {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound).
    int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }

    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

}  // namespace endgames
