#include "ui/HostFeatures.h"

namespace {

HostFeatureCheck& installedCheck() {
    static HostFeatureCheck check;
    return check;
}

}  // namespace

void setHostFeatureCheck(HostFeatureCheck check) {
    installedCheck() = std::move(check);
}

bool hostHasFeature(const std::string& feature) {
    return !installedCheck() || installedCheck()(feature);
}
