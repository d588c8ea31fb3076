#include "SheetLayout.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace packer {
namespace {

int nextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result *= 2;
    return result;
}

// Places the frames in shelves of the given width; returns the height used.
int placeInShelves(const std::vector<FrameSize>& frames, const std::vector<size_t>& order,
                   int sheetWidth, int gutter, std::vector<PlacedFrame>& placed) {
    int x = gutter;
    int y = gutter;
    int shelfHeight = 0;
    for (size_t index : order) {
        const FrameSize& frame = frames[index];
        if (x + frame.width + gutter > sheetWidth && x > gutter) {
            y += shelfHeight + gutter;
            x = gutter;
            shelfHeight = 0;
        }
        placed[index] = {frame.name, x, y, frame.width, frame.height};
        x += frame.width + gutter;
        shelfHeight = std::max(shelfHeight, frame.height);
    }
    return y + shelfHeight + gutter;
}

}  // namespace

SheetLayout layoutSheet(const std::vector<FrameSize>& frames, int gutter) {
    SheetLayout layout;
    layout.frames.resize(frames.size());
    if (frames.empty()) return layout;

    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });

    int widest = 0;
    long long area = 0;
    for (const FrameSize& frame : frames) {
        widest = std::max(widest, frame.width + 2 * gutter);
        area += static_cast<long long>(frame.width + gutter) * (frame.height + gutter);
    }

    // Try each power-of-two width from the widest frame up and keep the
    // smallest sheet; ties go to the squarer one.
    SheetLayout best;
    long long bestArea = -1;
    for (int width = nextPowerOfTwo(widest); width <= 8192; width *= 2) {
        std::vector<PlacedFrame> placed(frames.size());
        int height = nextPowerOfTwo(placeInShelves(frames, order, width, gutter, placed));
        long long sheetArea = static_cast<long long>(width) * height;
        bool squarer = std::abs(width - height) < std::abs(best.width - best.height);
        if (bestArea < 0 || sheetArea < bestArea || (sheetArea == bestArea && squarer)) {
            best = {width, height, std::move(placed)};
            bestArea = sheetArea;
        }
        if (static_cast<long long>(width) * width >= 4 * area) break;
    }
    return best;
}

}  // namespace packer
