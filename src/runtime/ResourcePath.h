#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// How drawing code turns a resource name ("games.plist", "fonts/a.ttf") into
// a file to open. The start-up installs the file service's search-path
// lookup; until then a name is used as it stands.
using ResourceResolver = std::function<std::string(std::string_view name)>;
void setResourceResolver(ResourceResolver resolver);
// The file to open for `name`; empty when there is none.
std::string resolveResource(std::string_view name);

}  // namespace rt
