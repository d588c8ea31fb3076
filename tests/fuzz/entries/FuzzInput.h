#pragma once

// Helpers shared by the entry functions: cutting one input into parts and a
// private resource folder that input files are written to.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input cut at every NUL byte, so that one input can carry several texts
// (a FEN and its moves, a layout and its macros). Always at least one part.
std::vector<std::string> splitAtNul(const uint8_t* data, size_t size);

// A folder of this process that the file service resolves resource names in,
// with the log silenced: readers log every damaged input, and the lines would
// only slow the fuzzer down. Set up on first use.
class Sandbox {
public:
    static Sandbox& shared();

    // Writes `bytes` as the resource `name` (folders made as needed).
    void write(const std::string& name, std::string_view bytes) const;
    // Removes every file written so far.
    void clear() const;

private:
    Sandbox();
    ~Sandbox();
    std::filesystem::path root_;
};

}  // namespace fuzz
