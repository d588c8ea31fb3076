#include "ui/ValueText.h"

namespace {
rt::Size& designSize() {
    static rt::Size size;
    return size;
}
}  // namespace

rt::Size designResolutionSize() {
    return designSize();
}

void setDesignResolutionSize(rt::Size size) {
    designSize() = size;
}
