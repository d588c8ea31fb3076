#pragma once

#include <cstdint>

#include "runtime/Geometry.h"

// A rule that scales a node to a target size: fit inside, cover, per axis or
// not at all, within optional scale limits (-1 = no limit).
struct Strech {
    enum class Mode : int32_t { min = 0, max = 1, x = 2, y = 3, xy = 4, none = 5 };

    Mode mode = Mode::none;
    rt::Size boundingSize;
    float maxScaleX = -1;
    float maxScaleY = -1;
    float minScaleX = -1;
    float minScaleY = -1;

    bool operator==(const Strech&) const = default;
};
