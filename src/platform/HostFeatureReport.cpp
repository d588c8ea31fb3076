#include "platform/HostFeatureReport.h"

#include "platform/JavaBind.h"

namespace platform {

bool hostReportsFeature(const std::string& feature) {
    return !JavaBind(kHostActivityPackage, "AppActivity", "lacksFeature", "%s").call("%b", feature);
}

}  // namespace platform
