#include "engine/Util.h"

namespace CCUtil {

void SHELL_SORT(uint16_t* moves, int32_t* values, int start, int end) {
    const int n = end - start;
    if (n <= 1) return;
    int k = 1;
    while (k < 7 && SHELL_STEP[k + 1] < n) ++k;
    for (; k > 0; --k) {
        const int gap = SHELL_STEP[k];
        for (int i = start + gap; i < end; ++i) {
            const uint16_t move = moves[i];
            const int32_t value = values[i];
            int j = i - gap;
            for (; j >= start && values[j] < value; j -= gap) {
                moves[j + gap] = moves[j];
                values[j + gap] = values[j];
            }
            moves[j + gap] = move;
            values[j + gap] = value;
        }
    }
}

int BINARY_SEARCH(uint32_t value, const uint32_t* array, int start, int end) {
    int lo = start;
    int hi = end - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (array[mid] < value) {
            lo = mid + 1;
        } else if (array[mid] > value) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    return -1;
}

}  // namespace CCUtil
