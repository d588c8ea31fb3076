#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "TestPaths.h"
#include "runtime/Files.h"
#include "runtime/ResourcePath.h"

namespace rt::testing {

// The resource tree the build made. CTest names it in XQ_RESOURCE_DIR; a test
// binary started by hand falls back to the folder of the build it came from.
inline std::filesystem::path builtResources() {
    const char* named = std::getenv("XQ_RESOURCE_DIR");
    return named && *named ? std::filesystem::path(named)
                           : std::filesystem::path(testPaths::builtResources());
}

// Files and pictures come from the built resource tree, as in the game.
inline void useBuiltResources() {
    rt::files().setResourceRoot(builtResources().string());
    rt::files().setSearchPaths({""});
    rt::setResourceResolver([](std::string_view name) { return rt::files().fullPathFor(name); });
}

}  // namespace rt::testing
