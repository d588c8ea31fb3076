#pragma once

#include <string>
#include <vector>

namespace packer {

struct FrameSize {
    std::string name;
    int width = 0;
    int height = 0;
};

struct PlacedFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<PlacedFrame> frames;  // in the order the frames were given
};

// Shelf packing: tallest frames first, rows filled left to right, with a
// transparent gutter between frames so that linear filtering never pulls in
// a neighbour's pixels. The sheet is a power of two in both directions
// (older GPUs still want it) and as narrow as the widest frame allows.
SheetLayout layoutSheet(const std::vector<FrameSize>& frames, int gutter = 2);

}  // namespace packer
