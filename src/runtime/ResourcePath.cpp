#include "runtime/ResourcePath.h"

#include <filesystem>
#include <system_error>

namespace rt {

namespace {

ResourceResolver& resolver() {
    static ResourceResolver installed;
    return installed;
}

}  // namespace

void setResourceResolver(ResourceResolver r) {
    resolver() = std::move(r);
}

std::string resolveResource(std::string_view name) {
    if (name.empty()) return {};
    if (resolver()) return resolver()(name);
    std::error_code error;
    const std::filesystem::path path(name);
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string{};
}

}  // namespace rt
