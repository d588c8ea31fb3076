#pragma once

#include <string>

#include "SheetLayout.h"

namespace packer {

// The sheet description in the property-list "frames" format (format 2):
// every frame untrimmed and unrotated, its offset zero and its source size
// its own size.
std::string plistText(const SheetLayout& layout, const std::string& textureFileName);

}  // namespace packer
