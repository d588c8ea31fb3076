#pragma once

#include <vector>

#include "platform/SandboxStore.h"

// The gold packs of the product file as a store sells them: every product
// with a price, under its store id, its amount the gold it brings. The
// desktop's sandbox store takes this as its catalogue.
std::vector<platform::StoreProduct> goldPackCatalogue();
