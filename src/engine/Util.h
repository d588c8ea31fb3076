#pragma once

#include <cstdint>

namespace CCUtil {

// Gap sequence of SHELL_SORT (entry 0 is unused).
inline constexpr int SHELL_STEP[8] = {0, 1, 4, 13, 40, 121, 364, 1093};

// Sorts [start, end) of both arrays together by value, highest first. The
// order of equal values follows from this exact procedure, and the search's
// choice between equally valued moves depends on it: do not swap it for
// another sort.
void SHELL_SORT(uint16_t* moves, int32_t* values, int start, int end);

// Index of value in the ascending range [start, end), or -1.
int BINARY_SEARCH(uint32_t value, const uint32_t* array, int start, int end);

}  // namespace CCUtil
