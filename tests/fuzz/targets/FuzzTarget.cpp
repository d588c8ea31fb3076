// A libFuzzer target for the entry named by XQ_FUZZ_TARGET.

#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

namespace {

fuzz::Entry entry() {
    static const fuzz::Entry found = [] {
        const fuzz::Entry named = fuzz::entryNamed(XQ_FUZZ_TARGET);
        if (named == nullptr) {
            std::fprintf(stderr, "no fuzz entry called '%s'\n", XQ_FUZZ_TARGET);
            std::abort();
        }
        return named;
    }();
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry()(data, size);
    return 0;
}
