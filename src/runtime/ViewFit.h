#pragma once

#include "runtime/Geometry.h"

namespace rt {

// Where the design area lands in an output of some pixels: scaled by one
// factor to the largest size that fits whole, centred, with bars filling
// the rest on one axis. Every backend maps drawing and input through it, so
// a click lands on what is drawn under it.
class ViewFit {
public:
    ViewFit() = default;
    // Sizes that are not positive count as 1 x 1.
    ViewFit(Size design, Size output);

    // Output pixels per design point.
    float scale() const { return scale_; }
    Size design() const { return design_; }
    Size output() const { return output_; }
    // The design area in output pixels, origin top left, y down.
    Rect area() const { return area_; }
    // The whole output in design points (larger than the design area by
    // the bars): its size and its bottom left corner.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    // An output pixel (origin top left, y down) as a design point (y up);
    // points on the bars fall outside 0..design.
    Vec2 toDesign(Vec2 pixel) const;
    Vec2 toPixel(Vec2 designPoint) const;

private:
    Size design_{1, 1};
    Size output_{1, 1};
    float scale_ = 1;
    Rect area_{0, 0, 1, 1};
};

}  // namespace rt
