#include "runtime/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

Size atLeastOnePixel(Size s) {
    return {s.width > 0 ? s.width : 1, s.height > 0 ? s.height : 1};
}

}  // namespace

ViewFit::ViewFit(Size design, Size output)
    : design_(atLeastOnePixel(design)), output_(atLeastOnePixel(output)) {
    scale_ = std::min(output_.width / design_.width, output_.height / design_.height);
    const Size shown{design_.width * scale_, design_.height * scale_};
    // Whole-pixel margins keep the area's edges on pixel boundaries, so the
    // bars meet the picture without a half-covered column.
    area_ = {std::floor((output_.width - shown.width) / 2),
             std::floor((output_.height - shown.height) / 2), shown.width, shown.height};
}

Size ViewFit::visibleSize() const {
    return {output_.width / scale_, output_.height / scale_};
}

Vec2 ViewFit::visibleOrigin() const {
    return toDesign({0, output_.height});
}

Vec2 ViewFit::toDesign(Vec2 pixel) const {
    return {(pixel.x - area_.minX()) / scale_, (area_.maxY() - pixel.y) / scale_};
}

Vec2 ViewFit::toPixel(Vec2 designPoint) const {
    return {area_.minX() + designPoint.x * scale_, area_.maxY() - designPoint.y * scale_};
}

}  // namespace rt
